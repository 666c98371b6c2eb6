# smithcalc: `make run` opens the calculator, `make test` runs every test.
# Both install what is missing from Debian's packages first.

PRESET ?= default
BUILD  := build/$(PRESET)

.PHONY: all deps build run test clean docs package format-check

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET)

run: build
	$(BUILD)/src/host/smithcalc

test: build
	ctest --preset $(PRESET) -j $$(nproc)

# The guide's pictures, drawn again from docs/scripts/*.keys into docs/images.
docs: build
	cmake --build --preset $(PRESET) --target docs

# The Debian package, build/$(PRESET)/smithcalc_*.deb.
package: build
	cmake --build --preset $(PRESET) --target package

format-check:
	@sh scripts/format-check.sh

clean:
	rm -rf build
