# Front door of the project: every target installs what is missing first.
SHELL := /bin/bash
SRC := $(CURDIR)
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(SRC)
# -g records the build folder; without this every clone misses the cache.
export CCACHE_NOHASHDIR := 1
export QT_QPA_PLATFORM ?= offscreen

PACKAGES := build-essential cmake ccache qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
  libgl-dev fonts-liberation2 fonts-dejavu-core poppler-utils postgresql xvfb xauth \
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev

# Only `make fuzz` needs these.
FUZZ_PACKAGES := clang libclang-rt-dev
FUZZ_SECONDS ?= 60

CMAKE_COMMON = -G "Unix Makefiles" -DCMAKE_CXX_COMPILER_LAUNCHER=$$(command -v ccache)

.PHONY: deps fuzzdeps build demo designer test bench fuzz clean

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

KVRENDER := build/release/tools/kvrender

# Renders every sample report over the demo database into out/<name>.pdf.
demo: deps build/release/Makefile
	cmake --build build/release -j$(JOBS) --target kvrender demo_db
	@mkdir -p out
	@for report in examples/reports/*.kvr; do \
	  pdf=out/$$(basename $$report .kvr).pdf; \
	  params=$$(sed 's/^/--param /' $${report%.kvr}.params 2>/dev/null); \
	  $(KVRENDER) $$report -o $$pdf $$params || exit 1; \
	  echo "$$pdf: $$(pdfinfo $$pdf | awk '/^Pages:/ {print $$2, ($$2 == 1 ? "page" : "pages")}')"; \
	done

# Builds the designer and starts it on the desktop with the files named in
# FILES (say FILES=examples/reports/invoices.kvr).
REPDESK := build/release/repdesk
designer: deps build/release/Makefile
	cmake --build build/release -j$(JOBS) --target repdesk demo_db
	$(if $(filter file,$(origin QT_QPA_PLATFORM)),env -u QT_QPA_PLATFORM) $(REPDESK) $(FILES)

test: deps build/asan/Makefile
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ../../tests/pg/with_postgres.sh ctest -j$(JOBS) --output-on-failure

bench: deps build/release/Makefile
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

fuzzdeps:
	@installed=$$(dpkg-query -W -f='$${Status}\n' $(FUZZ_PACKAGES) 2>/dev/null | grep -c '^install ok installed'); \
	if [ "$$installed" != $(words $(FUZZ_PACKAGES)) ]; then \
	  echo "Installing:" $(FUZZ_PACKAGES); \
	  if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $(FUZZ_PACKAGES); \
	fi

build/fuzz/Makefile: | deps fuzzdeps
	cmake -S . -B build/fuzz $(CMAKE_COMMON) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON

# Builds the fuzz targets (text-form reader, expressions, the whole report road);
# FUZZ_RUN=1 also runs each for FUZZ_SECONDS.
FUZZ_TARGETS := fuzz_stream_reader fuzz_expr fuzz_report
fuzz: deps fuzzdeps build/fuzz/Makefile
	cmake --build build/fuzz -j$(JOBS) --target $(FUZZ_TARGETS)
	@if [ -n "$(FUZZ_RUN)" ]; then \
	  mkdir -p build/fuzz/corpus build/fuzz/corpus_expr build/fuzz/corpus_report && \
	  build/fuzz/tests/fuzz_stream_reader build/fuzz/corpus tests/fuzz/corpus \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 && \
	  build/fuzz/tests/fuzz_expr build/fuzz/corpus_expr tests/fuzz/corpus_expr \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=5 && \
	  LSAN_OPTIONS=suppressions=$(SRC)/tests/fuzz/lsan.supp \
	  build/fuzz/tests/fuzz_report build/fuzz/corpus_report tests/fuzz/corpus examples/reports tests/data/kvrender \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=4096; fi

clean:
	rm -rf build out
