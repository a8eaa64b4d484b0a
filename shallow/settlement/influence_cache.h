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
// one before, each point's pairs side by side in the order of its acting
// cells: a point reads its influences in one sweep, and a pair found in the
// previous point takes a copy of its values. Points are taken along the rows
// of a strip of the mat, one row from the left and the next from the right,
// so most of a point's pairs repeat the previous point's, shifted by one
// mesh step (by one row at the first point of a row, straight above the
// last of the row before); those that do not (the cells next to a power of
// two, where the class changes along the row) are kept for the row above,
// where the point straight above finds them shifted by one row. The pair of the previous
// point is looked for first right after the one the pair before matched (on
// a regular mesh the match moves along with the cells), then by its key.
// Memory stays two points' worth of pairs and levels (`BytePunti`) and what
// a strip's two last rows keep, at most the bytes given to the cache (each
// row half of them; a row past its half keeps nothing more). A row's kept
// points are let go when the row after the next starts: a deep soil (many
// levels) does not leave large blocks behind it. The run gives a thread a
// cache only when its two points fit half its share of what the caches may
// hold (`QuotaThread`); its points are otherwise computed one by one, to the
// same bits. The two points cost the same whether the thread computes ten
// points or thousands, and pay back only over the points that follow them:
// a run whose pieces hold many points each (a large mat) may take a share of
// the memory the process counts on, any other run (scattered points, as on
// a deep soil under a few elements) stays within the fixed `kByteCache`.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/types.h"
#include "shallow/settlement/stress_kernels.h"

namespace vantora {

// What the class of a cell is made from.
struct FormaCella {
    std::array<double, 4> x{}, y{};  // plan positions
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
    // `byteRighe`: what the kept rows may hold together.
    explicit CacheInfluenze(std::size_t livelli, std::size_t byteRighe = kByteRighe)
        : livelli_(livelli), byteRighe_(byteRighe) {}

    // The id of a point's level profile (its levels' depths and Poisson
    // ratios, from level 2 on).
    int Profilo(const std::vector<Single>& z, const std::vector<Single>& nu, std::size_t daLivello, std::size_t aLivello);

    // Starts a point of `coppie` pairs at plan position (x, y): the
    // influences of the previous point stay reachable until the next start,
    // and those kept by the point straight below (the last point at the same
    // x of the row before, y below) as well.
    void NuovoPunto(std::size_t coppie, double x, double y);
    // Binds pair i of the current point (pairs bound in rising order) to its
    // key and takes the values the previous point, or else the point below,
    // holds under it. False when the pair is not shared (class -1, an offset
    // a double cannot hold, or a key an earlier pair of this point has).
    bool Lega(std::size_t i, int profilo, int classe, double a0, double b0, double xP, double yP);
    // Ends the current point: the pairs the previous point did not hold are
    // kept for the point above.
    void ChiudiPunto();

    enum : std::uint8_t { kIgnota = 0, kCalcolata = 1, kFallita = 2 };
    // A pair's levels side by side.
    std::uint8_t& Stato(std::size_t i, Long L) { return corrente_.stati[Indice(i, L)]; }
    InfluenzaCella& Valore(std::size_t i, Long L) { return corrente_.valori[Indice(i, L)]; }
    // Bytes a pair holds (in each of the two points).
    static std::size_t BytePerCoppia(std::size_t livelli) {
        return livelli * (sizeof(InfluenzaCella) + 1) + sizeof(Chiave) + 8;
    }
    std::size_t BytePerCoppia() const { return BytePerCoppia(livelli_); }
    // Bytes the two points of a cache hold for points of up to `coppie`
    // pairs of `livelli` levels, with their key tables.
    static std::size_t BytePunti(std::size_t coppie, std::size_t livelli);
    // Bytes the cache holds now (its vectors' capacities).
    std::size_t ByteTenuti() const;
    // Pairs found so far in the previous point, and in the point below (for
    // the tests and the benchmarks).
    std::size_t Ritrovate() const { return ritrovate_; }
    std::size_t RitrovateSotto() const { return ritrovateSotto_; }
    // Bytes the kept rows may hold at most, by default.
    static constexpr std::size_t kByteRighe = 64u << 20;
    // Bytes the caches of one run's threads may hold together, whatever the
    // machine (less where the process counts on less than four times that).
    static constexpr std::size_t kByteCache = 512u << 20;
    // The share of the memory the process counts on that the caches of a
    // run whose pieces hold many points may hold together: 1 / kQuotaMemoria.
    static constexpr std::size_t kQuotaMemoria = 8;
    // The points a run's pieces hold on average, at least, for that share.
    static constexpr std::size_t kPuntiRiuso = 48;
    // Bytes one of `thread` threads' caches may hold (its two points and its
    // kept rows) in a run of `punti` points in `pezzi` pieces, the process
    // counting on `memoria` bytes (0: not known).
    static std::size_t QuotaThread(std::size_t memoria, std::size_t thread, std::size_t punti, std::size_t pezzi);

private:
    struct Chiave {
        std::uint64_t dx = 0, dy = 0;
        std::int32_t classe = -1, profilo = -1;
        bool operator==(const Chiave&) const = default;
    };
    // One point's pairs: keys (classe -1 for a pair not shared), values,
    // and an open-addressing table from key to pair.
    struct Punto {
        std::vector<Chiave> chiavi;
        std::vector<std::uint8_t> stati;
        std::vector<InfluenzaCella> valori;
        std::vector<std::uint32_t> tabella;  // pair + 1; 0 free
        std::size_t coppie = 0;
        // `tabellaMinima`: the smallest key table (a power of two).
        void Prepara(std::size_t n, std::size_t livelli, std::size_t tabellaMinima = 1024);
        std::size_t Byte() const;
        // The pair holding k, or -1.
        long Trova(const Chiave& k, std::size_t h) const;
        // Enters pair i under k; false when an earlier pair holds k.
        bool Inserisci(const Chiave& k, std::size_t h, std::size_t i);
    };

    // The pairs a point keeps for the point above, with their key table.
    struct Riposti {
        std::uint64_t x = 0;  // bits of the point's x
        Punto punto;
    };
    Riposti* RipostiSotto(std::uint64_t x);

    // The smallest key table of a kept point.
    static constexpr std::size_t kTabellaRiposta = 16;

    std::size_t Indice(std::size_t i, Long L) const { return i * livelli_ + static_cast<std::size_t>(L); }

    std::size_t livelli_;
    std::size_t byteRighe_;
    Punto corrente_, precedente_;
    long ultimaTrovata_ = -2;  // the pair of the previous point the last bound pair matched (-2 none)
    std::size_t ritrovate_ = 0, ritrovateSotto_ = 0;
    // Pairs of the current point to keep (not found in the previous point).
    std::vector<std::uint32_t> daRiporre_;
    // Rows of kept pairs: the row before and the current one (entries
    // 0..usate-1 used), the row's y bits, the point below.
    std::vector<Riposti> rigaSotto_, riga_;
    std::size_t usateSotto_ = 0, usate_ = 0;
    std::uint64_t yRiga_ = 0;
    bool rigaAperta_ = false;
    std::size_t byteRiga_ = 0;
    const Punto* sotto_ = nullptr;
    std::uint64_t xCorrente_ = 0;
    std::vector<std::pair<std::vector<Single>, std::vector<Single>>> profili_;
};

}  // namespace vantora
