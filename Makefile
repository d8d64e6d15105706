# Entry points: `make run` builds and starts Vimo, `make test` builds and runs
# every test. Both install missing build packages first.

BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/Vimo

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	@bash scripts/setup-bench.sh
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIMO_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target VimoBench
	@./$(BENCH_BUILD)/bench/VimoBench

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
