# The two set-up commands of the README (`make run`, `make test`) and a few helpers.
BUILD_DIR ?= build

.PHONY: setup configure build run test bench clean

setup:
	@bash tools/setup.sh

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@$(BUILD_DIR)/tarrowind-engine sky --town sarasota

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j$$(nproc)
	@node --test --test-reporter=dot tools/

bench: build
	@$(BUILD_DIR)/bench/tarrowind-bench --benchmark_min_time=0.2
	@$(BUILD_DIR)/bench/tarrowind-catalogue-load
	@bash bench/compare/tides.sh

clean:
	@rm -rf $(BUILD_DIR)
