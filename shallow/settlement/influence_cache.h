// Influences that repeat on regular meshes.
//
// The increment a loaded cell causes at a point depends on where the cell
// lies relative to the point, on its shape, its base depth, the point's
// depth and the Poisson ratio. On the regular meshes of a mat the same
// relative position comes back for many (point, cell) pairs; this cache
// computes such an influence once and hands the same double to every pair.
//
// Same double, not a close one: the integration works on absolute plan
// coordinates, and x_g - x_P (x_g the integration point, x_P the point) is
// rounded where the cell lies, so two pairs at the same offset may differ in
// the last bit. Two pairs share an influence only when every value the
// integration computes from the coordinates is provably the same:
// - each cell gets a class from the exact differences, taken from the
//   centre of its map (a0, b0), of its corners and of every integration
//   point of every order, together with the map coefficients, its shape and
//   its base depth; cells of one class are translates whose rounding is the
//   same (a cell that crosses a power of two, where the rounding step
//   changes, falls in a class of its own);
// - a pair is keyed by the class, the exact offsets a0 - x_P and b0 - y_P
//   and the point's levels (depth and Poisson ratio of each).
// Equal keys then give the same real differences x_g - x_P, y_g - y_P and
// corner distances, rounded alike, hence the same bits. A difference that
// a double cannot hold exactly leaves the cell or the pair outside the cache
// (computed as before). Plinth cells and points, whose corners move with the
// combination, and a triangle whose third corner lies above the point (the
// integration relabels its corners) are never cached.
//
// Each thread keeps the influences of the point it is computing and of the
// one before (points are taken along rows, so most of a point's pairs repeat
// the previous point's, shifted by one mesh step); memory stays about two
// points' worth of cells and levels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/types.h"
#include "shallow/settlement/stress_kernels.h"

namespace vantora {

// What the class of a cell is made from.
struct FormaCella {
    std::array<Single, 4> x{}, y{};
    Single quota = 0;
    bool triangolo = false;
    bool fissa = true;  // false for a plinth cell
};

struct ClassiInfluenza {
    std::vector<int> classe;     // per cell; -1: never shared
    std::vector<double> a0, b0;  // centre of each cell's map
};

// Classes of `celle` (index 0 unused, as in the cell table). At most
// `massimo` classes: further cells are not shared.
ClassiInfluenza ClassificaCelle(const ContestoTensioni& ctx, const std::vector<FormaCella>& celle,
                                int massimo = 4096);

// a - b when a double holds it exactly.
bool DifferenzaEsatta(double a, double b, double& d);

// The influences of one thread (see above). Levels 0..livelli-1 per pair.
class CacheInfluenze {
public:
    explicit CacheInfluenze(std::size_t livelli) : livelli_(livelli) {}

    // The id of a point's level profile (its levels' depths and Poisson
    // ratios, from level 2 on).
    int Profilo(const std::vector<Single>& z, const std::vector<Single>& nu, std::size_t daLivello, std::size_t aLivello);

    // Starts a point: the influences of the previous point stay reachable.
    void NuovoPunto();
    // The slot of a pair in the current point; -1 when the pair is not
    // shared (class -1, or an offset a double cannot hold).
    int Slot(int profilo, int classe, double a0, double b0, Single xP, Single yP);

    enum : std::uint8_t { kIgnota = 0, kCalcolata = 1, kFallita = 2 };
    // A pair's levels side by side.
    std::uint8_t& Stato(int slot, Long L) { return stati_[Indice(slot, L)]; }
    InfluenzaCella& Valore(int slot, Long L) { return valori_[Indice(slot, L)]; }
    // Bytes a pair holds.
    std::size_t BytePerCoppia() const { return livelli_ * (sizeof(InfluenzaCella) + 1); }

private:
    struct Chiave {
        std::uint64_t dx = 0, dy = 0;
        std::int32_t classe = -1, profilo = -1;
        bool operator==(const Chiave&) const = default;
    };
    struct Voce {
        Chiave chiave;
        int slot = -1;
        std::uint32_t timbro = 0;
        bool preso = false;  // carried into the current point
    };
    struct Tabella {
        std::vector<Voce> voci;
        std::vector<std::uint32_t> usate;
        std::uint32_t timbro = 1;
        Voce* Trova(const Chiave& k, std::size_t h);
        Voce& Inserisci(const Chiave& k, std::size_t h);
        void Svuota(std::size_t capacita);
    };

    std::size_t Indice(int slot, Long L) const {
        return static_cast<std::size_t>(slot) * livelli_ + static_cast<std::size_t>(L);
    }
    int NuovoSlot();

    std::size_t livelli_;
    std::size_t slots_ = 0;
    std::vector<std::uint8_t> stati_;
    std::vector<InfluenzaCella> valori_;
    std::vector<int> liberi_;
    Tabella corrente_, precedente_;
    std::vector<std::pair<std::vector<Single>, std::vector<Single>>> profili_;
};

}  // namespace vantora
