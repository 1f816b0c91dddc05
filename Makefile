# The two user commands: `make run` plays the demo, `make test` builds and runs the
# tests under AddressSanitizer and UndefinedBehaviorSanitizer (the web build's
# tests in headless Chromium included). `make bench` runs the benchmarks on a
# release build. `make web` builds the demo for a browser into build/web, and
# `make serve` serves that folder on 127.0.0.1. `make install` installs a release
# build under /usr/local (through sudo when not root), `make package` makes the
# Debian package build/package/modi-demo_<version>_<arch>.deb.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
WEB_LIBS := build/web-libs
WEB_BUILD := build/web-build
WEB_SITE := build/web
INSTALL_DIR := build/install
PACKAGE_DIR := build/package
# Debian's hardening flags for what is installed (fortified functions, stack
# protector, read-only relocations bound at start), at the build type's own -O.
BUILD_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP="-g -O2" DEB_CXXFLAGS_MAINT_STRIP="-g -O2" \
  dpkg-buildflags
# A build of what is installed: release, hardened, without tests or benchmarks.
INSTALLED_BUILD := -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF -DDEMO_BENCH=OFF \
  "-DCMAKE_C_FLAGS=$$($(BUILD_FLAGS) --get CPPFLAGS) $$($(BUILD_FLAGS) --get CFLAGS)" \
  "-DCMAKE_CXX_FLAGS=$$($(BUILD_FLAGS) --get CPPFLAGS) $$($(BUILD_FLAGS) --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$$($(BUILD_FLAGS) --get LDFLAGS)"
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# emcc's JavaScript optimizer needs Debian's node modules (acorn) on this path.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test bench deps release web serve web-test-deps install package

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF -DDEMO_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	cd $(RELEASE_DIR)/demo && ./demo

# A release build for /usr/local (the default prefix), without tests or benchmarks.
install: deps
	cmake -S . -B $(INSTALL_DIR) $(INSTALLED_BUILD)
	cmake --build $(INSTALL_DIR) -j $(JOBS)
	$(SUDO) cmake --install $(INSTALL_DIR) --strip

# The package puts its programs in /usr/games, as Debian does for its section games.
package: deps
	cmake -S . -B $(PACKAGE_DIR) $(INSTALLED_BUILD) -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

web:
	@bash scripts/install-web-deps
	@bash scripts/build-web-libs $(WEB_LIBS)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DDEMO_WEB_LIBS=$(abspath $(WEB_LIBS)) -DDEMO_WEB_SITE=$(abspath $(WEB_SITE))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@cd $(WEB_SITE) && for f in index.html demo.js demo.wasm demo-data.js demo.data; do \
	  printf '  %-12s %9d bytes, %9d gzipped\n' $$f $$(stat -c %s $$f) $$(gzip -9c $$f | wc -c); done

serve: web
	python3 scripts/serve-web $(WEB_SITE)

# puppeteer-core and pngjs for the browser tests, as package-lock.json pins them.
web-test-deps:
	cd web/tests && npm ci --no-audit --no-fund

test: deps package web web-test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: release
	@set -e; cd $(RELEASE_DIR)/demo; for b in ../benchmarks/*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done
