# Entry points: `make run` builds and starts Vimo (plain optimised build, the
# program and its content only),
# `make test` builds and runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own, `make test-tsan`
# runs them under ThreadSanitizer, `make fuzz` builds the libFuzzer entry
# points with clang. All install missing build packages first.

BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
# Each step of the test targets says what it cost (wall and CPU seconds).
STEP = python3 scripts/step-time.py

# A test that fails runs once more (--repeat until-pass:2): the leak
# checker's stop-the-world tracer now and then crashes at exit of a process
# with threads of the system's libraries ("Tracer caught signal 11"), with
# no fault of the test's; the output of the failed first try stays in the log.
# halt_on_error: the first fault ends the test with a failure.
# detect_leaks stays on: the engine heap registers its pages with the leak
# checker (Platform/VirtualMemory.cpp), so memory reachable through it counts.
ASAN_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# report_signal_unsafe=0: the crash handler writes its report from the fatal
# signal on purpose, as the process's last act; that is no data race.
# The suppressions name reports inside system libraries only (see the file).
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0:suppressions=$(CURDIR)/scripts/tsan-suppressions.txt

# The test executables whose tests start threads (continuous integration runs
# them under ThreadSanitizer, see test-tsan-threaded), the longest runs
# first so that the ones running side by side end close together; ":4" runs
# the longest in four shards.
TSAN_THREADED_TESTS = GameTests:4 GraphicsOGLTests MacroTests GraphicsTests BaseTests FilesTests ModelTests \
	CoreTests ReflectionTests WorldTests PhysicsTests ScriptLuaTests SoundTests InputTests PlatformTests BaseFloorTests

# The address-checked run notes here every test that has a second thread at
# work (cmake/TestThreadUsers.cpp); the race-checked run takes only the
# suites of those: most tests run on one thread, where a race checker has
# nothing to find (whole, the executables took 1,600 CPU-s under it; the
# suites with threads 300).
THREAD_USERS = $(CURDIR)/$(ASAN_BUILD)/ThreadUsers.txt

.PHONY: all setup configure build run test test-tsan test-tsan-threaded fuzz fuzz-setup bench clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The program and the content it runs on; the tests are built by `make test`.
build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target Vimo SampleContent SampleCatalog

# Until the menus exist, the run starts the sample level.
SAMPLE_LEVEL = Content/BrovikVimo/Levels/Sample/Sample.wld

# ARGS: more of the program's command line ("make run ARGS='+maxfps 30'").
ARGS ?=
run: build
	@./$(BUILD)/Vimo +level $(SAMPLE_LEVEL) $(ARGS)

test: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVIMO_SANITIZE=address,undefined >/dev/null
	@$(STEP) "address build" -- cmake --build $(ASAN_BUILD) -j $(JOBS)
	@: >$(THREAD_USERS)
	@$(ASAN_ENV) VIMO_TEST_THREAD_USERS=$(THREAD_USERS) $(STEP) "address tests" -- \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2

test-tsan: setup
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVIMO_SANITIZE=thread >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	@$(TSAN_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS)

# The executables whose tests start threads, under ThreadSanitizer, each in
# one process: the quick form that continuous integration runs. After
# `make test` each runs the suites that have a second thread at work (see
# THREAD_USERS); without that run, or past a new build of its tests, whole.
test-tsan-threaded: setup
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVIMO_SANITIZE=thread >/dev/null
	@$(STEP) "thread build" -- cmake --build $(TSAN_BUILD) -j $(JOBS) \
		--target $(foreach t,$(TSAN_THREADED_TESTS),$(firstword $(subst :, ,$(t))))
	@$(TSAN_ENV) JOBS=$(JOBS) THREAD_USERS=$(THREAD_USERS) $(STEP) "thread tests" -- \
		bash scripts/run-tests-whole.sh $(TSAN_BUILD) $(TSAN_THREADED_TESTS)

# The fuzz entry points need clang and its libFuzzer runtime; their packages
# are installed here only, not on the test path.
fuzz-setup: setup
	@bash scripts/setup.sh fuzz

fuzz: fuzz-setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVIMO_SANITIZE=address,undefined -DVIMO_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target VimoFuzz
	@python3 scripts/fuzz-seeds.py $(FUZZ_BUILD)/seeds
	@echo "Entry points in $(FUZZ_BUILD)/fuzz/, seeds in $(FUZZ_BUILD)/seeds/. Run one with"
	@echo "  $(FUZZ_BUILD)/fuzz/<Name> -max_total_time=600 $(FUZZ_BUILD)/corpus/<Name> $(FUZZ_BUILD)/seeds/<Name>"

# The run ends with one table of every goal. The build-cost row comes from a
# clean build of its own (bench/Runner/BuildCost.py), made when no result is
# kept yet or when BUILD_COST=1 asks for a new one.
bench:
	@bash scripts/setup.sh bench
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIMO_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target VimoBench
	@if [ "$(BUILD_COST)" = 1 ] || [ ! -f $(BENCH_BUILD)/BuildCost.tsv ]; then \
		python3 bench/Runner/BuildCost.py --jobs $(JOBS) --build-dir $(BENCH_BUILD)-cost --rows $(BENCH_BUILD)/BuildCost.tsv; fi
	@./$(BENCH_BUILD)/bench/VimoBench --rows_from=$(BENCH_BUILD)/BuildCost.tsv

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
