#include "shallow/winkler/elastic_settlement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/settings.h"
#include "shallow/settlement/deformable_layer.h"

namespace vantora {

namespace {

constexpr double kPiMezzi = 1.5707963267949;
constexpr double kPi = 3.14159265358979;
constexpr double kDuePi = 6.28318530717959;
constexpr double kGammaAcqua = 0.001;       // daN/cm3
constexpr double kPassoSottostrato = 10.0;  // cm

// One layer of the soil below the base.
struct StratoSotto {
    double Spessore = 0;
    Long Comportamento = 0;
    double E = 0, Eed = 0, Nu = 0, Gamma = 0, GammaSat = 0;
    bool Sommerso = false;
};

enum class CasoRoccia { Nessuna, SoloRoccia, RocciaDopoStrati };

struct ColonnaSotto {
    std::vector<StratoSotto> Strati;  // from the base down
    CasoRoccia Roccia = CasoRoccia::Nessuna;
    double Larghezza = 0, Lunghezza = 0;
};

// The layers below `quotaBase` in the stratigraphy of the element (or, for
// element -1, of the stratigraphy the context names, by default the current
// one), with the water table applied.
ColonnaSotto StratiSottoBase(ContestoCedimentoElastico& ctx, Long elemento, double quotaBase, double larghezza,
                             double lunghezza) {
    ColonnaSotto col;
    Stratigrafia s;
    if (elemento == -1) {
        const Long pos = ctx.StratigrafiaScelta >= 0 ? ctx.StratigrafiaScelta : Mod.StratigrafiaCorrente;
        if (pos >= 0 && pos <= Mod.Stratigrafie.limite()) s = Mod.Stratigrafie[pos];
        col.Larghezza = larghezza;
        col.Lunghezza = lunghezza;
    } else {
        const Elemento& e = Mod.Elementi[elemento];
        s = e.Strat;
        col.Larghezza = e.B;
        col.Lunghezza = e.LTravata;
    }
    ctx.NumStratiLavoro = s.NumStrati;
    const Long id = s.Id;
    const Long n = (id >= 0 && id <= Mod.Strati.righe()) ? std::clamp<Long>(s.NumStrati, 0, Mod.Strati.colonne()) : 0;

    double A = 0;
    bool roccia = false;
    for (Long i = 1; i <= n; ++i) {
        const Strato& st = Mod.Strati(id, i);
        A += static_cast<double>(st.Spessore);
        if (A > quotaBase) {
            StratoSotto l;
            l.Spessore = col.Strati.empty() ? A - quotaBase : static_cast<double>(st.Spessore);
            l.Comportamento = st.Terreno.Comportamento;
            l.E = st.Terreno.E;
            l.Eed = st.Terreno.Eed;
            l.Nu = st.Terreno.Nu;
            l.Gamma = st.Terreno.Gamma;
            l.GammaSat = st.Terreno.GammaSat;
            col.Strati.push_back(l);
            if (l.Comportamento == 3) {
                roccia = true;
                break;
            }
        }
    }

    // Groundwater.
    double w = s.QuotaFalda;
    if (w >= A) w = -1;
    if (w != -1) {
        if (w <= quotaBase) {
            for (StratoSotto& l : col.Strati) l.Sommerso = true;
        } else {
            double fondo = quotaBase;
            for (std::size_t i = 0; i < col.Strati.size(); ++i) {
                fondo += col.Strati[i].Spessore;
                if (fondo >= w) {
                    if (fondo != w) {
                        StratoSotto sotto = col.Strati[i];
                        sotto.Spessore = fondo - w;
                        col.Strati[i].Spessore -= sotto.Spessore;
                        col.Strati.insert(col.Strati.begin() + static_cast<std::ptrdiff_t>(i + 1), sotto);
                    }
                    for (std::size_t j = i + 1; j < col.Strati.size(); ++j) col.Strati[j].Sommerso = true;
                    break;
                }
            }
        }
    }

    if (roccia) col.Roccia = col.Strati.size() == 1 ? CasoRoccia::SoloRoccia : CasoRoccia::RocciaDopoStrati;
    return col;
}

// The first layers down to `limite` below the base (the layer that reaches
// it is shortened); all of them when their total stays short of it.
std::vector<StratoSotto> TagliaAlLimite(std::vector<StratoSotto> strati, double limite) {
    double totale = 0;
    for (std::size_t i = 0; i < strati.size(); ++i) {
        totale += strati[i].Spessore;
        if (totale >= limite) {
            strati[i].Spessore -= totale - limite;
            strati.resize(i + 1);
            break;
        }
    }
    return strati;
}

// Rebuilds the sub-layers of `strati`: entry 0 the foundation level, then
// 10 cm sub-layers from the top of each layer, the last one of a layer
// taking the rest (at least one sub-layer a layer).
void CostruisciSottostrati(ContestoCedimentoElastico& ctx, const std::vector<StratoSotto>& strati, bool soloRoccia,
                           double caricoNetto, double sigmaLitostatica) {
    auto& lista = ctx.SottostratiCedimento;
    lista.assign(1, SottostratoCedimento{});
    lista[0].IncrementoTensione = caricoNetto;
    lista[0].SigmaLitostatica = sigmaLitostatica;
    ctx.NumSottostratiCedimento = 0;
    for (const StratoSotto& l : strati) {
        double gamma = l.Gamma;
        if (!soloRoccia && l.Sommerso) gamma = l.Comportamento == 1 ? l.GammaSat : l.GammaSat - kGammaAcqua;
        double t = 0;
        do {
            double h = kPassoSottostrato;
            bool fine = false;
            if (l.Spessore - t <= h) {
                h = l.Spessore - t;
                fine = true;
            }
            SottostratoCedimento s;
            s.Comportamento = l.Comportamento;
            s.Spessore = h;
            s.Nu = l.Nu;
            s.Eed = l.Eed;
            s.E = l.E;
            s.SigmaLitostatica = lista.back().SigmaLitostatica + gamma * h;
            lista.push_back(s);
            ++ctx.NumSottostratiCedimento;
            t = fine ? l.Spessore : t + h;
        } while (t < l.Spessore);
    }
}

// Westergaard's increment under the centre at the bottom of sub-layer i,
// `z` the running depth below the base.
void Incremento(ContestoCedimentoElastico& ctx, std::size_t i, double& z, double larghezza, double lunghezza) {
    SottostratoCedimento& s = ctx.SottostratiCedimento[i];
    const SottostratoCedimento& sopra = ctx.SottostratiCedimento[i - 1];
    const double q = ctx.SottostratiCedimento[0].IncrementoTensione;
    if (i == 1 || sopra.Nu == s.Nu) {
        s.IncrementoTensioneTetto = sopra.IncrementoTensione;
    } else {
        double zTetto = z;
        s.IncrementoTensioneTetto = 4 * q * FattoreInfluenza(larghezza / 2, lunghezza / 2, zTetto, s.Nu);
    }
    z += s.Spessore;
    s.IncrementoTensione = 4 * q * FattoreInfluenza(larghezza / 2, lunghezza / 2, z, s.Nu);
}

// The state of sub-layer i at the depth zz inside it (`z` the depth of its
// bottom): the increment by the closed form of the sub-layer's soil, the
// overburden linear in it.
void StatoNelSottostrato(const ContestoCedimentoElastico& ctx, std::size_t i, double z, double zz, double larghezza,
                         double lunghezza, double& incremento, double& sigma) {
    const SottostratoCedimento& s = ctx.SottostratiCedimento[i];
    const double sigmaSopra = ctx.SottostratiCedimento[i - 1].SigmaLitostatica;
    const double q = ctx.SottostratiCedimento[0].IncrementoTensione;
    const double zSopra = z - s.Spessore;
    double zc = zz, nu = s.Nu;
    incremento = 4 * q * FattoreInfluenza(larghezza / 2, lunghezza / 2, zc, nu);
    sigma = s.Spessore > 0 ? sigmaSopra + (s.SigmaLitostatica - sigmaSopra) * (zz - zSopra) / s.Spessore : sigmaSopra;
}

// Sub-layer i (`z` the depth of its bottom) cut at the depth zz inside it,
// with the increment and the overburden there. Returns zz.
double TagliaA(ContestoCedimentoElastico& ctx, std::size_t i, double z, double zz, double larghezza,
               double lunghezza) {
    double incremento = 0, sigma = 0;
    StatoNelSottostrato(ctx, i, z, zz, larghezza, lunghezza, incremento, sigma);
    SottostratoCedimento& s = ctx.SottostratiCedimento[i];
    s.Spessore = zz - (z - s.Spessore);
    s.IncrementoTensione = incremento;
    s.SigmaLitostatica = sigma;
    return zz;
}

// The deformable layer ends where the ratio of the increment to the
// overburden falls to `soglia` inside sub-layer i (its top above the
// threshold, its bottom at or below it; `z` the depth of its bottom): i is
// cut there, so that the depth and the settlement move continuously with
// the load, the base and the water table instead of by a sub-layer.
// Returns the depth of the end.
double TagliaAllaSoglia(ContestoCedimentoElastico& ctx, std::size_t i, double z, double larghezza, double lunghezza,
                        double soglia) {
    const SottostratoCedimento& s = ctx.SottostratiCedimento[i];
    const double zSopra = z - s.Spessore;
    auto sopra = [&](double zz) {
        double incremento = 0, sigma = 0;
        StatoNelSottostrato(ctx, i, z, zz, larghezza, lunghezza, incremento, sigma);
        return sigma != 0 && incremento / sigma > soglia;
    };
    if (!(s.Spessore > 0)) return z;
    double a = zSopra, b = z;
    for (int k = 0; k < 60 && b - a > 1e-9; ++k) (sopra((a + b) / 2) ? a : b) = (a + b) / 2;
    return TagliaA(ctx, i, z, b, larghezza, lunghezza);
}

// A settlement that cannot be computed: code 18 and no sub-layer.
void NonDefinito(ContestoCedimentoElastico& ctx, double& spessore) {
    ctx.CodiceCedimentoElastico = kCedimentoNonDefinito;
    ctx.SottostratiCedimento.resize(1);
    ctx.NumSottostratiCedimento = 0;
    spessore = 0;
}

}  // namespace

ImpostazioniCedimentoElastico ImpostazioniCedimentoElastico::Correnti() {
    ImpostazioniCedimentoElastico i;
    i.CriterioProfonditaWinkler = Imp.CriterioProfonditaWinkler;
    i.PercStatoTensionaleWinkler = Imp.PercStatoTensionaleWinkler;
    i.MoltiplicatoreBaseWinkler = Imp.MoltiplicatoreBaseWinkler;
    return i;
}

double FattoreInfluenza(double a, double b, double& z, double& nu) {
    if (z == 0) z = 1e-19;
    if (nu == 0.5) nu = 0.499;
    const double m = a / z;
    const double n = b / z;
    const double eta2 = Dividi(1 - 2 * nu, 2 - 2 * nu);
    if (nu > 0.5) throw ErroreCalcolo(kErroreArgomento);  // eta^2 < 0, or a ratio above 1 that means nothing
    const double D = Radice(eta2) * Radice(eta2 + m * m + n * n);
    double theta = kPiMezzi;
    if (D != 0) theta = std::atan(m * n / D);
    if (theta < 0) theta += kPi;
    return Finito(theta / kDuePi);
}

void CedimentoStrati(ContestoCedimentoElastico& ctx, Long elemento, double quotaBase, double sigmaLitostatica,
                     double caricoNetto, double limite, double& spessore, double larghezza, double lunghezza) {
    ctx.CodiceCedimentoElastico = kCedimentoElasticoOk;
    const ColonnaSotto col = StratiSottoBase(ctx, elemento, quotaBase, larghezza, lunghezza);

    std::vector<StratoSotto> usati;
    if (col.Roccia == CasoRoccia::SoloRoccia) {
        usati = col.Strati;
        usati[0].Spessore = std::min(usati[0].Spessore, limite);
    } else if (col.Roccia == CasoRoccia::RocciaDopoStrati) {
        usati = TagliaAlLimite(std::vector<StratoSotto>(col.Strati.begin(), col.Strati.end() - 1), limite);
    } else {
        double totale = 0;
        for (const StratoSotto& l : col.Strati) totale += l.Spessore;
        if (totale < limite) {
            ctx.CodiceCedimentoElastico = kStratoDeformabileOltreStratigrafia;
            spessore = 1.5 * totale;
            return;
        }
        usati = TagliaAlLimite(col.Strati, limite);
    }

    CostruisciSottostrati(ctx, usati, col.Roccia == CasoRoccia::SoloRoccia, caricoNetto, sigmaLitostatica);
    try {
        double z = 0;
        for (std::size_t i = 1; i < ctx.SottostratiCedimento.size(); ++i)
            Incremento(ctx, i, z, col.Larghezza, col.Lunghezza);
    } catch (const ErroreCalcolo&) {
        NonDefinito(ctx, spessore);
        return;
    }
    double totale = 0;
    for (std::size_t i = 1; i < ctx.SottostratiCedimento.size(); ++i) totale += ctx.SottostratiCedimento[i].Spessore;
    spessore = totale;
}

void CedimentoPercentualeTensioni(ContestoCedimentoElastico& ctx, Long elemento, double quotaBase, double& spessore,
                                  double sigmaLitostatica, double caricoNetto, double larghezza, double lunghezza) {
    ctx.CodiceCedimentoElastico = kCedimentoElasticoOk;
    const ColonnaSotto col = StratiSottoBase(ctx, elemento, quotaBase, larghezza, lunghezza);

    std::vector<StratoSotto> usati = col.Strati;
    if (col.Roccia == CasoRoccia::RocciaDopoStrati) usati.pop_back();
    CostruisciSottostrati(ctx, usati, col.Roccia == CasoRoccia::SoloRoccia, caricoNetto, sigmaLitostatica);
    const auto costruiti = static_cast<Long>(ctx.SottostratiCedimento.size()) - 1;
    if (costruiti == 0) return;

    const Single soglia = ctx.Impostazioni.PercStatoTensionaleWinkler;
    try {
        std::vector<double> fondo(static_cast<std::size_t>(costruiti) + 1, 0.0);  // depth of each bottom
        double z = 0;
        for (Long i = 1; i <= costruiti; ++i) {
            Incremento(ctx, static_cast<std::size_t>(i), z, col.Larghezza, col.Lunghezza);
            fondo[static_cast<std::size_t>(i)] = z;
        }
        const auto& s = ctx.SottostratiCedimento;
        // The samples down the column: the bottom of the first sub-layer,
        // then the top (with its own soil) and the bottom of each other one.
        // Sample j belongs to sub-layer (j + 3) / 2, its top when j is odd.
        const auto sottostrato = [](std::size_t j) { return (j + 3) / 2; };
        const std::size_t campioni = 2 * static_cast<std::size_t>(costruiti) - 1;
        const FineStratoDeformabile fine = UltimoAttraversamento(campioni, [&](std::size_t j) {
            const std::size_t i = sottostrato(j);
            const bool tetto = j % 2 == 1;
            const double incremento = tetto ? s[i].IncrementoTensioneTetto : s[i].IncrementoTensione;
            const double sigma = tetto ? s[i - 1].SigmaLitostatica : s[i].SigmaLitostatica;
            return ASingolo(Dividi(incremento, sigma)) > soglia;
        });
        if (fine.genere == FineStratoDeformabile::Genere::SempreSopra) {
            spessore = col.Roccia == CasoRoccia::Nessuna ? 1.5 * z : z;
            return;
        }
        Long K = 1;
        if (fine.genere == FineStratoDeformabile::Genere::Attraversa) {
            // The ratio falls through the threshold for the last time in the
            // sub-layer of the next sample (at its top when the soil changes
            // there).
            K = static_cast<Long>(sottostrato(fine.sopra + 1));
            z = TagliaAllaSoglia(ctx, static_cast<std::size_t>(K), fondo[static_cast<std::size_t>(K)], col.Larghezza,
                                 col.Lunghezza, static_cast<double>(soglia));
        } else if (s[0].IncrementoTensione > 0) {
            // Above the threshold nowhere: the layer ends where the ratio is
            // largest (under the centre of a uniform load, in one soil, at the
            // base: the first sub-layer).
            const auto rapporto = [](double incremento, double sigma) {
                return sigma > 0 ? incremento / sigma : std::numeric_limits<double>::max();
            };
            std::vector<double> zz{0.0}, rr{rapporto(s[0].IncrementoTensione, s[0].SigmaLitostatica)};
            for (Long i = 1; i <= costruiti; ++i) {
                const std::size_t u = static_cast<std::size_t>(i);
                if (i >= 2) {
                    zz.push_back(fondo[u - 1]);
                    rr.push_back(rapporto(s[u].IncrementoTensioneTetto, s[u - 1].SigmaLitostatica));
                }
                zz.push_back(fondo[u]);
                rr.push_back(rapporto(s[u].IncrementoTensione, s[u].SigmaLitostatica));
            }
            const double zv = ProfonditaDelMassimo(zz, rr);
            while (K < costruiti && fondo[static_cast<std::size_t>(K)] < zv) ++K;
            z = fondo[static_cast<std::size_t>(K)];
            if (K >= 2 && zv < z)
                z = TagliaA(ctx, static_cast<std::size_t>(K), z, zv, col.Larghezza, col.Lunghezza);
        }
        // The first sub-layer always counts whole.
        if (K == 1) z = fondo[1];
        ctx.NumSottostratiCedimento = K;
        spessore = z;
    } catch (const ErroreCalcolo&) {
        NonDefinito(ctx, spessore);
    }
}

EsitoCedimentoElastico CedimentoElasticoWinkler(ContestoCedimentoElastico& ctx, Long elemento, double caricoNetto,
                                                double sigmaLitostatica) {
    const Elemento& e = Mod.Elementi[elemento];
    const double quotaBase = e.QuotaBase;
    double spessore = 0;
    if (ctx.Impostazioni.CriterioProfonditaWinkler == 1) {
        CedimentoPercentualeTensioni(ctx, elemento, quotaBase, spessore, sigmaLitostatica, caricoNetto, 0, 0);
    } else {
        const double limite =
            static_cast<double>(ctx.Impostazioni.MoltiplicatoreBaseWinkler) * static_cast<double>(e.B);
        CedimentoStrati(ctx, elemento, quotaBase, sigmaLitostatica, caricoNetto, limite, spessore, 0, 0);
    }

    EsitoCedimentoElastico esito;
    if (ctx.CodiceCedimentoElastico != kCedimentoElasticoOk) {
        esito.Codice = ctx.CodiceCedimentoElastico;
        return esito;
    }
    const auto& s = ctx.SottostratiCedimento;
    const auto n = static_cast<std::size_t>(ctx.NumSottostratiCedimento);
    try {
        const double rapporto =
            s[n].SigmaLitostatica == 0 ? 0.0 : Dividi(s[n].IncrementoTensione, s[n].SigmaLitostatica);
        double cedimento = 0, profondita = quotaBase;
        for (std::size_t i = 1; i <= n; ++i) {
            const double modulo = s[i].Comportamento == 3 ? s[i].E : s[i].Eed;
            cedimento += Dividi((s[i].IncrementoTensione + s[i].IncrementoTensioneTetto) / 2 * s[i].Spessore, modulo);
            profondita += s[i].Spessore;
        }
        esito.Cedimento = Finito(cedimento);
        esito.RapportoTensioni = rapporto;
        esito.Profondita = Finito(profondita);
    } catch (const ErroreCalcolo&) {
        esito = EsitoCedimentoElastico{};
        esito.Codice = kCedimentoNonDefinito;
        ctx.CodiceCedimentoElastico = kCedimentoNonDefinito;
    }
    return esito;
}

void CedimentoElasticoWinkler(Long elemento, double caricoNetto, Long& codice, double& cedimento,
                              double& rapportoTensioni, double& profondita, double sigmaLitostatica) {
    ContestoCedimentoElastico ctx;
    const EsitoCedimentoElastico e = CedimentoElasticoWinkler(ctx, elemento, caricoNetto, sigmaLitostatica);
    codice = e.Codice;
    cedimento = e.Cedimento;
    rapportoTensioni = e.RapportoTensioni;
    profondita = e.Profondita;
}

}  // namespace vantora
