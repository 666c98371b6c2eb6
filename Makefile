# smithcalc: `make run` opens the calculator, `make test` runs every test.
# Both install what is missing from Debian's packages first.
# `make web` builds the browser page in build/web, `make serve` serves it.

PRESET ?= default
BUILD  := build/$(PRESET)

.PHONY: all deps build run test clean docs package format-check web-deps web serve

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET)

run: build
	$(BUILD)/src/host/smithcalc

# The browser page too: the test in headless Chromium needs it.
test: build web
	ctest --preset $(PRESET) -j $$(nproc)

# The guide's pictures, drawn again from docs/scripts/*.keys into docs/images.
docs: build
	cmake --build --preset $(PRESET) --target docs

# The Debian package, build/$(PRESET)/smithcalc_*.deb.
package: build
	cmake --build --preset $(PRESET) --target package

web-deps: deps
	@sh scripts/install-deps.sh web

build/web/build.ninja: | web-deps
	cmake --preset web

web: web-deps build/web/build.ninja
	cmake --build --preset web

serve: web
	node scripts/serve.mjs build/web

format-check:
	@sh scripts/format-check.sh

clean:
	rm -rf build
