# The two user commands: `make run` plays the demo, `make test` builds and runs the
# tests under AddressSanitizer and UndefinedBehaviorSanitizer. `make bench` runs the
# benchmarks on a release build.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test bench deps release

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF -DDEMO_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	cd $(RELEASE_DIR)/demo && ./demo

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: release
	@set -e; cd $(RELEASE_DIR)/demo; for b in ../benchmarks/*; do \
	  [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done
