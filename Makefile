# Front door of the project: every target installs what is missing first.
SHELL := /bin/bash
SRC := $(CURDIR)
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(SRC)
export QT_QPA_PLATFORM ?= offscreen

PACKAGES := build-essential cmake ccache qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
  libgl-dev fonts-liberation2 fonts-dejavu-core poppler-utils postgresql xvfb xauth \
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev

CMAKE_COMMON = -G "Unix Makefiles" -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache)

.PHONY: deps build test bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

build/release/Makefile: | deps
	cmake -S . -B build/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build/asan/Makefile: | deps
	cmake -S . -B build/asan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON

build: deps build/release/Makefile
	cmake --build build/release -j$(JOBS)

test: deps build/asan/Makefile
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ../../tests/pg/with_postgres.sh ctest -j$(JOBS) --output-on-failure

bench: deps build/release/Makefile
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
