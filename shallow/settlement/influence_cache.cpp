#include "shallow/settlement/influence_cache.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace vantora {

namespace {

std::uint64_t Bit(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct HashFirma {
    std::size_t operator()(const std::vector<std::uint64_t>& v) const {
        std::uint64_t h = 1469598103934665603ull;
        for (const std::uint64_t x : v) h = (h ^ x) * 1099511628211ull ^ (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

// The class material of one cell; false when some difference is not exact.
bool Firma(const ContestoTensioni& ctx, const FormaCella& f, std::vector<std::uint64_t>& firma, double& a0, double& b0) {
    firma.clear();
    auto aggiungi = [&](double v) {
        firma.push_back(Bit(v));
        return std::isfinite(v);
    };
    auto differenza = [&](double a, double b) {
        double d = 0;
        return DifferenzaEsatta(a, b, d) && aggiungi(d);
    };
    bool ok = aggiungi(f.triangolo ? 3.0 : 4.0) && aggiungi(f.quota);
    if (f.triangolo) {
        const MappaTriangolo m(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2]);
        a0 = m.a0;
        b0 = m.b0;
        ok = ok && aggiungi(m.axi) && aggiungi(m.aeta) && aggiungi(m.bxi) && aggiungi(m.beta);
        for (std::size_t k = 0; k < 3 && ok; ++k) ok = differenza(f.x[k], m.a0) && differenza(f.y[k], m.b0);
        for (Long n = 2; n <= 20 && ok; n += 2)
            for (const PuntoIntegrazione& p : ctx.PuntiTriangolo(n)) {
                ok = differenza(m.X(p), m.a0) && differenza(m.Y(p), m.b0);
                if (!ok) break;
            }
    } else {
        const MappaQuadrilatero m(f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.x[3], f.y[3]);
        a0 = m.a0;
        b0 = m.b0;
        ok = ok && aggiungi(m.a1) && aggiungi(m.a2) && aggiungi(m.a3) && aggiungi(m.b1) && aggiungi(m.b2) &&
             aggiungi(m.b3);
        for (std::size_t k = 0; k < 4 && ok; ++k) ok = differenza(f.x[k], m.a0) && differenza(f.y[k], m.b0);
        for (Long n = 2; n <= 20 && ok; n += 2)
            for (const PuntoIntegrazione& p : ctx.PuntiQuadrilatero(n)) {
                ok = differenza(m.X(p), m.a0) && differenza(m.Y(p), m.b0);
                if (!ok) break;
            }
    }
    return ok && std::isfinite(a0) && std::isfinite(b0);
}

std::size_t HashChiave(std::uint64_t dx, std::uint64_t dy, std::int32_t classe, std::int32_t profilo) {
    std::uint64_t h = dx * 0x9E3779B97F4A7C15ull;
    h ^= (dy + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4Full;
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(classe)) << 32 |
          static_cast<std::uint32_t>(profilo)) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

}  // namespace

bool DifferenzaEsatta(double a, double b, double& d) {
    // Knuth's two-sum of a and -b: the rounding error of a - b, exactly.
    d = a - b;
    const double bv = d - a;
    const double errore = (a - (d - bv)) + (-b - bv);
    return errore == 0 && std::isfinite(d);
}

ClassiInfluenza ClassificaCelle(const ContestoTensioni& ctx, const std::vector<FormaCella>& celle, int massimo) {
    ClassiInfluenza c;
    c.classe.assign(celle.size(), -1);
    c.a0.assign(celle.size(), 0.0);
    c.b0.assign(celle.size(), 0.0);
    std::unordered_map<std::vector<std::uint64_t>, int, HashFirma> classi;
    std::vector<std::uint64_t> firma;
    for (std::size_t j = 1; j < celle.size(); ++j) {
        if (!celle[j].fissa) continue;
        if (!Firma(ctx, celle[j], firma, c.a0[j], c.b0[j])) continue;
        const auto it = classi.find(firma);
        if (it != classi.end()) {
            c.classe[j] = it->second;
        } else if (static_cast<int>(classi.size()) < massimo) {
            const int id = static_cast<int>(classi.size());
            classi.emplace(firma, id);
            c.classe[j] = id;
        }
    }
    return c;
}

int CacheInfluenze::Profilo(const std::vector<Single>& z, const std::vector<Single>& nu, std::size_t daLivello,
                            std::size_t aLivello) {
    std::vector<Single> zz(z.begin() + static_cast<std::ptrdiff_t>(daLivello),
                           z.begin() + static_cast<std::ptrdiff_t>(aLivello + 1));
    std::vector<Single> nn(nu.begin() + static_cast<std::ptrdiff_t>(daLivello),
                           nu.begin() + static_cast<std::ptrdiff_t>(aLivello + 1));
    for (std::size_t i = 0; i < profili_.size(); ++i) {
        // Bit equality (a NaN depth is its own profile, never equal to another).
        const auto& [pz, pn] = profili_[i];
        if (pz.size() == zz.size() && std::memcmp(pz.data(), zz.data(), zz.size() * sizeof(Single)) == 0 &&
            std::memcmp(pn.data(), nn.data(), nn.size() * sizeof(Single)) == 0)
            return static_cast<int>(i);
    }
    profili_.emplace_back(std::move(zz), std::move(nn));
    return static_cast<int>(profili_.size() - 1);
}

namespace {

std::size_t CapacitaTabella(std::size_t n, std::size_t minima) {
    std::size_t capacita = minima;
    while (capacita < 2 * n) capacita *= 2;
    return capacita;
}

}  // namespace

void CacheInfluenze::Punto::Prepara(std::size_t n, std::size_t livelli, std::size_t tabellaMinima) {
    coppie = n;
    if (chiavi.size() < n) chiavi.resize(n);
    if (stati.size() < n * livelli) {
        stati.resize(n * livelli);
        valori.resize(n * livelli);
    }
    std::fill_n(stati.begin(), n * livelli, kIgnota);
    const std::size_t capacita = CapacitaTabella(n, tabellaMinima);
    if (tabella.size() != capacita) tabella.assign(capacita, 0);
    else std::fill(tabella.begin(), tabella.end(), 0u);
}

std::size_t CacheInfluenze::Punto::Byte() const {
    return chiavi.capacity() * sizeof(Chiave) + stati.capacity() + valori.capacity() * sizeof(InfluenzaCella) +
           tabella.capacity() * sizeof(std::uint32_t);
}

std::size_t CacheInfluenze::BytePunti(std::size_t coppie, std::size_t livelli) {
    return 2 * (coppie * BytePerCoppia(livelli) + CapacitaTabella(coppie, 1024) * sizeof(std::uint32_t));
}

std::size_t CacheInfluenze::QuotaThread(std::size_t memoria, std::size_t thread, std::size_t punti, std::size_t pezzi) {
    const std::size_t fisso = memoria == 0 ? kByteCache : std::min(kByteCache, memoria / 4);
    const bool riuso = pezzi > 0 && punti / pezzi >= kPuntiRiuso;
    const std::size_t tutti = riuso ? std::max(fisso, memoria / kQuotaMemoria) : fisso;
    return tutti / std::max<std::size_t>(thread, 1);
}

std::size_t CacheInfluenze::ByteTenuti() const {
    std::size_t b = corrente_.Byte() + precedente_.Byte();
    for (const std::vector<Riposti>* riga : {&rigaSotto_, &riga_})
        for (const Riposti& r : *riga) b += r.punto.Byte();
    return b;
}

long CacheInfluenze::Punto::Trova(const Chiave& k, std::size_t h) const {
    if (tabella.empty()) return -1;
    const std::size_t maschera = tabella.size() - 1;
    for (std::size_t i = h & maschera;; i = (i + 1) & maschera) {
        const std::uint32_t v = tabella[i];
        if (v == 0) return -1;
        if (chiavi[v - 1] == k) return static_cast<long>(v - 1);
    }
}

bool CacheInfluenze::Punto::Inserisci(const Chiave& k, std::size_t h, std::size_t coppia) {
    const std::size_t maschera = tabella.size() - 1;
    for (std::size_t i = h & maschera;; i = (i + 1) & maschera) {
        const std::uint32_t v = tabella[i];
        if (v == 0) {
            tabella[i] = static_cast<std::uint32_t>(coppia + 1);
            return true;
        }
        if (chiavi[v - 1] == k) return false;
    }
}

void CacheInfluenze::NuovoPunto(std::size_t coppie, double x, double y) {
    const std::uint64_t bx = Bit(x), by = Bit(y);
    if (!rigaAperta_ || by != yRiga_) {
        if (rigaAperta_) {
            std::swap(rigaSotto_, riga_);
            usateSotto_ = usate_;
        }
        // The row before the one below: let go (its points may be larger
        // than the new row's).
        riga_.clear();
        usate_ = 0;
        byteRiga_ = 0;
        yRiga_ = by;
        rigaAperta_ = true;
    }
    sotto_ = nullptr;
    if (Riposti* r = RipostiSotto(bx)) sotto_ = &r->punto;
    xCorrente_ = bx;
    std::swap(precedente_, corrente_);
    corrente_.Prepara(coppie, livelli_);
    ultimaTrovata_ = -2;
    daRiporre_.clear();
}

CacheInfluenze::Riposti* CacheInfluenze::RipostiSotto(std::uint64_t x) {
    for (std::size_t k = 0; k < usateSotto_; ++k)
        if (rigaSotto_[k].x == x) return &rigaSotto_[k];
    return nullptr;
}

bool CacheInfluenze::Lega(std::size_t i, int profilo, int classe, double a0, double b0, double xP, double yP) {
    Chiave& k = corrente_.chiavi[i];
    k = Chiave{};
    double dx = 0, dy = 0;
    if (classe < 0 || profilo < 0 || !DifferenzaEsatta(a0, xP, dx) || !DifferenzaEsatta(b0, yP, dy)) return false;
    const Chiave nuova{Bit(dx), Bit(dy), classe, profilo};
    const std::size_t h = HashChiave(nuova.dx, nuova.dy, nuova.classe, nuova.profilo);
    k = nuova;
    if (!corrente_.Inserisci(nuova, h, i)) {
        k = Chiave{};  // an earlier pair of this point holds it: computed on its own
        return false;
    }
    // The pair after the last one matched, then the key.
    long trovata = -1;
    const long candidata = ultimaTrovata_ + 1;
    if (candidata >= 0 && static_cast<std::size_t>(candidata) < precedente_.coppie &&
        precedente_.chiavi[static_cast<std::size_t>(candidata)] == nuova)
        trovata = candidata;
    else
        trovata = precedente_.Trova(nuova, h);
    const Punto* fonte = &precedente_;
    if (trovata >= 0) {
        ultimaTrovata_ = trovata;
        ++ritrovate_;
    } else {
        daRiporre_.push_back(static_cast<std::uint32_t>(i));
        if (sotto_ != nullptr && (trovata = sotto_->Trova(nuova, h)) >= 0) {
            fonte = sotto_;
            ++ritrovateSotto_;
        }
    }
    if (trovata >= 0) {
        const std::size_t da = Indice(static_cast<std::size_t>(trovata), 0), a = Indice(i, 0);
        std::copy_n(fonte->stati.begin() + static_cast<std::ptrdiff_t>(da), livelli_,
                    corrente_.stati.begin() + static_cast<std::ptrdiff_t>(a));
        std::copy_n(fonte->valori.begin() + static_cast<std::ptrdiff_t>(da), livelli_,
                    corrente_.valori.begin() + static_cast<std::ptrdiff_t>(a));
    }
    return true;
}

void CacheInfluenze::ChiudiPunto() {
    const std::size_t n = daRiporre_.size();
    const std::size_t byte =
        n * BytePerCoppia() + CapacitaTabella(n, kTabellaRiposta) * sizeof(std::uint32_t) + sizeof(Riposti);
    if (n == 0 || byteRiga_ + byte > byteRighe_ / 2) return;
    byteRiga_ += byte;
    if (riga_.size() <= usate_) riga_.resize(usate_ + 1);
    Riposti& r = riga_[usate_++];
    r.x = xCorrente_;
    r.punto.Prepara(n, livelli_, kTabellaRiposta);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = daRiporre_[k];
        const Chiave& c = corrente_.chiavi[i];
        r.punto.chiavi[k] = c;
        std::copy_n(corrente_.stati.begin() + static_cast<std::ptrdiff_t>(Indice(i, 0)), livelli_,
                    r.punto.stati.begin() + static_cast<std::ptrdiff_t>(Indice(k, 0)));
        std::copy_n(corrente_.valori.begin() + static_cast<std::ptrdiff_t>(Indice(i, 0)), livelli_,
                    r.punto.valori.begin() + static_cast<std::ptrdiff_t>(Indice(k, 0)));
        (void)r.punto.Inserisci(c, HashChiave(c.dx, c.dy, c.classe, c.profilo), k);
    }
}

}  // namespace vantora
