# smithcalc: `make run` opens the calculator, `make test` runs every test.
# Both install what is missing from Debian's packages first.

PRESET ?= default
BUILD  := build/$(PRESET)

.PHONY: all deps build run test clean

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

clean:
	rm -rf build
