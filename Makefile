# Zelpa98 : installation des paquets Debian, construction, lancement et tests.
PAQUETS := qt6-base-dev qt6-translations-l10n cmake ninja-build g++ googletest libgtest-dev libgmock-dev \
           libbenchmark-dev fonts-liberation2 fonts-dejavu-core
# Les tests qui lisent l'écran : un serveur X virtuel et un gestionnaire de fenêtres.
PAQUETS += xvfb xauth openbox x11-utils qt6-qpa-plugins libxcb-cursor0
PAQUETS_FORMAT := clang-format
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all build run test bench format format-check paquets paquets-format paquets-fuzz clean fuzz

all: build

# N'installe que ce qui manque, pour que « make » reste rapide une fois la machine prête.
define installe
	@manquants=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || manquants="$$manquants $$p"; \
	done; \
	if [ -n "$$manquants" ]; then \
	  echo "Installation des paquets :$$manquants"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$manquants; \
	fi
endef

paquets:
	$(call installe,$(PAQUETS))

paquets-format:
	$(call installe,$(PAQUETS_FORMAT))

build: paquets
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELPA_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/zelpa98

# Les tests tournent dans une construction à part, sous AddressSanitizer et UBSan.
test: paquets
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELPA_SANITIZE=ON -DZELPA_WERROR=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: paquets
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELPA_TESTS=OFF -DZELPA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b; done

# Fuzz : chaque cible tourne FUZZ_SECONDES secondes depuis ses graines de tests/fixtures/fuzz.
FUZZ_SECONDES ?= 60
paquets-fuzz:
	$(call installe,clang-14 libclang-rt-14-dev)

fuzz: paquets paquets-fuzz
	CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELPA_TESTS=OFF -DZELPA_GUI=OFF -DZELPA_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	@for cible in build-fuzz/fuzz/fuzz_*; do \
	  nom=$$(basename $$cible); mkdir -p build-fuzz/corpus/$$nom; \
	  echo "== $$nom ($(FUZZ_SECONDES) s)"; \
	  $$cible -max_total_time=$(FUZZ_SECONDES) -print_final_stats=1 \
	    build-fuzz/corpus/$$nom tests/fixtures/fuzz/$$nom || exit 1; \
	done

FICHIERS_SOURCE = $(shell git ls-files '*.cpp' '*.hpp')

format: paquets-format
	clang-format -i $(FICHIERS_SOURCE)

format-check: paquets-format
	clang-format --dry-run --Werror $(FICHIERS_SOURCE)

clean:
	rm -rf build build-test build-bench build-fuzz
