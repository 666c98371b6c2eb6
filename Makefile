# smithcalc: `make run` opens the calculator, `make test` runs every test.
# Both install what is missing from Debian's packages first.
# `make web` builds the browser page in build/web, `make serve` serves it.

PRESET ?= default
BUILD  := build/$(PRESET)

.PHONY: all deps build run test clean docs package format-check include-check web-deps web serve
.PHONY: sanitized libcxx fuzz bench

all: build

# make test and the browser page need the browser's tools too. They go in
# with the rest, before anything is configured: the native build then finds
# Node.js for its browser test, and a user without root is given one
# apt-get line for everything.
deps_extra := $(if $(filter test web serve,$(MAKECMDGOALS)),web)

deps:
	@sh scripts/install-deps.sh $(deps_extra)

$(BUILD)/build.ninja: | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET)

# Only the program and its window: no test is built for a run. The
# program is then also ~/.local/bin/smithcalc, for the commands of the
# README, the guide and the manual page.
run: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET) --target smithcalc
	@sh scripts/link-user.sh $(BUILD)/src/host/smithcalc
	$(BUILD)/src/host/smithcalc

# The sanitizer build (clang, ASan + UBSan, no recovery) with the fuzz
# targets; its suite also runs each fuzz target over its seeds and the key soak.
SANITIZED := build/asan

$(SANITIZED)/build.ninja: | deps
	cmake --preset asan

sanitized: deps $(SANITIZED)/build.ninja
	cmake --build --preset asan

# clang with libc++ instead of libstdc++: what a system without GNU's
# library builds. Its suite leaves out what the other two cover already.
LIBCXX := build/libcxx

$(LIBCXX)/build.ninja: | deps
	cmake --preset libcxx

libcxx: deps $(LIBCXX)/build.ninja
	cmake --build --preset libcxx

# The browser page too: the test in headless Chromium needs it.
test: build web sanitized libcxx
	ctest --preset $(PRESET) -j $$(nproc)
	ctest --preset asan -j $$(nproc)
	ctest --preset libcxx -j $$(nproc)

# The fuzz targets for FUZZ_SECONDS each, from the seeds and what earlier
# runs found (kept in the build tree); tests/fuzz/CMakeLists.txt lists them
# and writes the script.
FUZZ_SECONDS ?= 600
fuzz: sanitized
	sh $(SANITIZED)/tests/fuzz/fuzz-all.sh $(FUZZ_SECONDS)

# The figures of docs/performance.md, measured again and written into its
# table (not part of `make test`). The page's figures need the browser page.
bench: build web
	bash scripts/bench.sh $(BUILD)

# The guide's pictures, drawn again from docs/scripts and docs/plots into docs/images.
docs: build
	cmake --build --preset $(PRESET) --target docs

# The Debian package, build/$(PRESET)/smithcalc_*.deb.
package: build
	cmake --build --preset $(PRESET) --target package

web-deps: deps
	@sh scripts/install-deps.sh web

build/web/build.ninja: | web-deps
	cmake --preset web

# The page's icons are the package's, drawn by the native program (in
# build/default, where the page's build looks for them).
web: web-deps build/web/build.ninja
	@[ -f build/default/build.ninja ] || cmake --preset default
	cmake --build --preset default --target web_icons
	cmake --build --preset web

# make serve PORT=8080 serves on another port.
PORT ?= 8640
serve: web
	node scripts/serve.mjs build/web $(PORT)

format-check:
	@sh scripts/format-check.sh

include-check:
	@sh scripts/include-check.sh

clean:
	rm -rf build
