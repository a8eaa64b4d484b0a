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

void CacheInfluenze::Tabella::Svuota(std::size_t capacita) {
    if (voci.size() < capacita) {
        voci.assign(capacita, Voce{});
        timbro = 1;
    } else if (++timbro == 0) {
        for (Voce& v : voci) v.timbro = 0;
        timbro = 1;
    }
    usate.clear();
}

CacheInfluenze::Voce* CacheInfluenze::Tabella::Trova(const Chiave& k, std::size_t h) {
    if (voci.empty()) return nullptr;
    const std::size_t maschera = voci.size() - 1;
    for (std::size_t i = h & maschera;; i = (i + 1) & maschera) {
        Voce& v = voci[i];
        if (v.timbro != timbro) return nullptr;
        if (v.chiave == k) return &v;
    }
}

CacheInfluenze::Voce& CacheInfluenze::Tabella::Inserisci(const Chiave& k, std::size_t h) {
    if ((usate.size() + 1) * 2 > voci.size()) {
        // Grow, keeping the entries of this point.
        std::vector<Voce> vecchie;
        vecchie.reserve(usate.size());
        for (const std::uint32_t i : usate) vecchie.push_back(voci[i]);
        const std::size_t capacita = std::max<std::size_t>(1024, voci.size() * 2);
        voci.assign(capacita, Voce{});
        timbro = 1;
        usate.clear();
        for (const Voce& v : vecchie) {
            Voce& n = Inserisci(v.chiave, HashChiave(v.chiave.dx, v.chiave.dy, v.chiave.classe, v.chiave.profilo));
            n.slot = v.slot;
            n.preso = v.preso;
        }
    }
    const std::size_t maschera = voci.size() - 1;
    for (std::size_t i = h & maschera;; i = (i + 1) & maschera) {
        Voce& v = voci[i];
        if (v.timbro != timbro) {
            v = Voce{k, -1, timbro, false};
            usate.push_back(static_cast<std::uint32_t>(i));
            return v;
        }
    }
}

void CacheInfluenze::NuovoPunto() {
    // What the point before last used and the last point did not is freed.
    for (const std::uint32_t i : precedente_.usate) {
        const Voce& v = precedente_.voci[i];
        if (!v.preso && v.slot >= 0) liberi_.push_back(v.slot);
    }
    std::swap(precedente_, corrente_);
    corrente_.Svuota(std::max<std::size_t>(1024, precedente_.voci.size()));
}

int CacheInfluenze::NuovoSlot() {
    if (!liberi_.empty()) {
        const int s = liberi_.back();
        liberi_.pop_back();
        std::fill_n(stati_.begin() + static_cast<std::ptrdiff_t>(Indice(s, 0)), livelli_, kIgnota);
        return s;
    }
    const int s = static_cast<int>(slots_++);
    stati_.resize(stati_.size() + livelli_, kIgnota);
    valori_.resize(valori_.size() + livelli_);
    return s;
}

int CacheInfluenze::Slot(int profilo, int classe, double a0, double b0, Single xP, Single yP) {
    if (classe < 0 || profilo < 0) return -1;
    double dx = 0, dy = 0;
    if (!DifferenzaEsatta(a0, xP, dx) || !DifferenzaEsatta(b0, yP, dy)) return -1;
    const Chiave k{Bit(dx), Bit(dy), classe, profilo};
    const std::size_t h = HashChiave(k.dx, k.dy, k.classe, k.profilo);
    if (Voce* v = corrente_.Trova(k, h)) return v->slot;
    int slot = -1;
    if (Voce* v = precedente_.Trova(k, h); v != nullptr && !v->preso) {
        v->preso = true;
        slot = v->slot;
    } else if (v != nullptr) {
        return -1;  // cannot happen: a taken entry is in the current table
    } else {
        slot = NuovoSlot();
    }
    Voce& n = corrente_.Inserisci(k, h);
    n.slot = slot;
    return slot;
}

}  // namespace vantora
