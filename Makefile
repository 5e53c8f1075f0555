# make          builds build/olvarine
# make run      builds it and the shipped puzzles and starts it in this terminal on them
#               (make run ARGS=/nl skips the title; PLAY=FILE.OLP plays another, PLAY= none)
# make test     builds and runs every test
# make bench    builds and runs the benchmarks and prints their table (BUILD_TYPE as for make)
# make install  installs into PREFIX (default /usr/local), DESTDIR honoured: games/olvarine and its
#               manual page; make package builds a Debian package in BUILD
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= OFF
SANITIZE ?= OFF
ARGS ?=
# The play file that make run starts on: the shipped puzzles, built from data/classics.txt. Its
# folder becomes the program's current one, so Play on the main menu lists it too. ARGS that begin
# with a command-line mode (--check, --sheet, --help ...) run that mode alone.
PLAY ?= $(BUILD)/classics/classics.OLP
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# A new build folder is generated for Ninja where it is installed (it starts far fewer processes
# than make's recursion); a folder configured before keeps the generator it has.
GENERATOR ?= $(if $(wildcard $(BUILD)/CMakeCache.txt),,$(if $(shell command -v ninja),Ninja))

# The builds that cmake --build starts under this make say nothing of the folders they enter.
MAKEFLAGS += --no-print-directory

.PHONY: all build configure deps run test bench install package clean

all: build

# What building and running need; make test and make bench also what only the tests need.
test bench: DEPS_OPTIONS = --with-tests
deps:
	@tools/ensure-deps $(DEPS_OPTIONS)

configure: deps
	@cmake -S . -B $(BUILD) $(if $(GENERATOR),-G "$(GENERATOR)") -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DOLVARINE_WERROR=$(WERROR) -DOLVARINE_SANITIZE=$(SANITIZE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target olvarine olvarine_classics
	@./$(BUILD)/olvarine $(ARGS) $(if $(filter --%,$(firstword $(ARGS))),,$(PLAY))

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@tools/ensure-deps --with-bench
	@cmake --build $(BUILD) -j $(JOBS) --target olvarine_benchmarks
	@bench/run-benchmarks $(BUILD)

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target olvarine olvarine_stamp olvarine_classics olvarine_icons
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target olvarine olvarine_stamp olvarine_classics olvarine_icons
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
