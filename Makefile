# The two set-up commands of the README (`make run`, `make test`) and a few helpers.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: setup configure build pages run serve test bench fuzz clean

setup:
	@bash tools/setup.sh

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTARROWIND_WERROR=ON >/dev/null

build: configure pages
	@cmake --build $(BUILD_DIR)

# The pages, built by Vite into web/dist; the build packs them into the table the desktop
# program embeds (shell/CMakeLists.txt).
pages: setup
	@cd web && npm run --silent build -- --logLevel warn

# The desktop program in a window; with no display, the same program served to a browser.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  exec $(BUILD_DIR)/tarrowind; \
	else \
	  echo "No display: serving Tarrowind to a browser at http://127.0.0.1:8787/"; \
	  exec $(BUILD_DIR)/tarrowind-server --port 8787 --bind 127.0.0.1 --bundle web/dist \
	    --db sqlite:$(BUILD_DIR)/sync.db; \
	fi

# The web service on 127.0.0.1:8787 with whatever web/dist holds.
serve: configure
	@cmake --build $(BUILD_DIR) --target tarrowind-server
	@$(BUILD_DIR)/tarrowind-server --port 8787 --bind 127.0.0.1 --bundle web/dist \
	  --db sqlite:$(BUILD_DIR)/sync.db

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j$$(nproc)
	@node --test --test-reporter=dot tools/
	@cd web && npm test --silent
	@cd web && npm run --silent e2e

bench: build
	@$(BUILD_DIR)/bench/tarrowind-bench --benchmark_min_time=0.2
	@$(BUILD_DIR)/bench/tarrowind-catalogue-load
	@bash bench/compare/tides.sh
	@bash bench/server-load.sh $(BUILD_DIR)
	@bash bench/stalled-sources.sh

# Each libFuzzer harness for FUZZ_SECONDS, in its own clang build; findings land in $(FUZZ_DIR).
fuzz:
	@bash tools/setup.sh fuzz
	@test -f $(FUZZ_DIR)/build.ninja || cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DTARROWIND_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzz_targets
	@for target in $$(cat $(FUZZ_DIR)/fuzz/targets.txt); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/findings; \
	  seeds=fuzz/seeds/$$target; test -d $$seeds || seeds=; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/findings/ \
	    $(FUZZ_DIR)/corpus/$$target $$seeds || exit 1; \
	done

clean:
	@rm -rf $(BUILD_DIR)
