# The two user commands: `make run` plays the demo, `make test` builds and runs the
# tests under AddressSanitizer and UndefinedBehaviorSanitizer (the web build's
# tests in headless Chromium included). `make bench` runs the benchmarks on a
# release build. `make web` builds the demo for a browser into build/web, and
# `make serve` serves that folder on 127.0.0.1.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
WEB_LIBS := build/web-libs
WEB_BUILD := build/web-build
WEB_SITE := build/web
# emcc's JavaScript optimizer needs Debian's node modules (acorn) on this path.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test bench deps release web serve web-test-deps

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF -DDEMO_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	cd $(RELEASE_DIR)/demo && ./demo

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

test: deps web web-test-deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: release
	@set -e; cd $(RELEASE_DIR)/demo; for b in ../benchmarks/*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done
