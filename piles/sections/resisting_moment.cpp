#include "piles/sections/resisting_moment.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "core/checked_math.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"

namespace vantora {

namespace {

constexpr const char* kTitoloApplicazione = "Vantora";
constexpr const char* kEtichettaSetGeometria = "Error Set Geometria Palo - ";

// Unit changes towards the section check: daN cm -> kN m, daN -> kN,
// daN/cm² -> MPa.
constexpr double kScalaMomento = 10000.0;
constexpr double kScalaForza = 100.0;
constexpr double kScalaTensione = 10.0;

// Components of the action below this size are passed as this size.
constexpr double kAzioneMinima = 1e-8;

// Partial factors of new material.
constexpr double kGammaCalcestruzzo = 1.5;
constexpr double kGammaAcciaio = 1.15;

// Ratio given to a section without capacity.
constexpr double kRapportoSenzaCapacita = 99999;

bool Inglese() { return Mod.LinguaInglese != 0; }

std::string DescrizioneErrore(int numero) {
    if (numero == kErroreIndiceSezione)
        return Inglese() ? "Subscript out of range" : "Indice non compreso nell'intervallo";
    return DescrizioneErroreCalcolo(numero);
}

// The message of a failed set-up: tag, number, description and what was
// wrong.
std::string TestoErrore(int numero, const std::string& dettaglio) {
    std::string testo = kEtichettaSetGeometria + std::to_string(numero) + "\r\n" + DescrizioneErrore(numero);
    if (!dettaglio.empty()) testo += "\r\n" + dettaglio;
    return testo;
}

// A length in cm as a person writes it: at most two decimals, no trailing
// zeros ("10", "10.2", "0.25").
std::string Misura(double cm) {
    std::string t = FormattaNumero(cm, 2);
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// Radius of the circle through the bar centres (D and the cover in cm, the
// diameters in mm): the cover reaches the stirrups, the bars lie inside the
// stirrups.
double RaggioBarre(Single D, Single fiBarre, Single copriferro, Single fiStaffe) {
    return (static_cast<double>(D) - 2.0 * (static_cast<double>(fiStaffe) / 10.0 + static_cast<double>(copriferro) +
                                            static_cast<double>(fiBarre) / 20.0)) *
           0.5;
}

std::string NomeSezione(const SezionePalo& s) {
    std::string nome = s.Nome.rifilato();
    if (nome.empty()) nome = std::to_string(s.NumeroElemento);
    return nome;
}

std::string FuoriTabella(const SezionePalo& s) {
    return (Inglese() ? " not in the table: pile section " : " non in tabella: sezione del palo ") + NomeSezione(s);
}

double AzioneMinima(double a) { return std::fabs(a) < kAzioneMinima ? kAzioneMinima : a; }

}  // namespace

void PosizioneBarre(ContestoSezionePalo& ctx, Integer n, Single D, Single fiBarre, Single copriferro,
                    Single fiStaffe) {
    if (n > kMaxBarreSezione)
        throw ErroreSezionePalo(kErroreIndiceSezione,
                                (Inglese() ? "Number of bars " : "Numero di barre ") + std::to_string(n) +
                                    (Inglese() ? " above the maximum of " : " oltre il massimo di ") +
                                    std::to_string(kMaxBarreSezione));
    if (n < 0)
        throw ErroreSezionePalo(kErroreArgomento,
                                (Inglese() ? "Negative number of bars " : "Numero di barre negativo ") +
                                    std::to_string(n));
    // Radius of the circle through the bar centres: the cover reaches the
    // stirrups, the bars lie inside the stirrups.
    const double diametro = D;
    const double r = RaggioBarre(D, fiBarre, copriferro, fiStaffe);
    if (n > 0 && !(r > 0))
        throw ErroreSezionePalo(kErroreArgomento,
                                Inglese() ? "Pile diameter too small for cover, stirrups and bars"
                                          : "Diametro del palo insufficiente per copriferro, staffe e barre");
    ctx.BarreX.fill(0);
    ctx.BarreY.fill(0);
    ctx.BarreArea.fill(0);
    ctx.NumeroBarre = n;
    const double area = static_cast<double>(fiBarre) * static_cast<double>(fiBarre) * 0.00785398163397448;
    for (Integer i = 0; i < n; ++i) {
        const double angolo = i * 6.28318530717959 / n;
        const auto k = static_cast<std::size_t>(i);
        ctx.BarreX[k] = diametro * 0.5 - r * std::cos(angolo);
        ctx.BarreY[k] = diametro * 0.5 - r * std::sin(angolo);
        ctx.BarreArea[k] = area;
    }
}

void ResistenzeProgetto(ContestoSezionePalo& ctx, Integer esistente) {
    const double fck = ctx.MaterialeCalcestruzzo.Fck;
    const double fyk = ctx.MaterialeAcciaio.Fyk;
    double fyd = 0;
    double fcd = 0;
    if (esistente == 1) {
        // Existing material: the confidence factors replace the partial ones.
        ctx.GammaC = 1.0;
        ctx.GammaS = 1.0;
        fyd = Dividi(fyk, ctx.FCAcciaio);
        fcd = Dividi(fck, ctx.FCCalcestruzzo * ctx.GammaC);
    } else {
        ctx.GammaC = kGammaCalcestruzzo;
        ctx.GammaS = kGammaAcciaio;
        fyd = fyk / kGammaAcciaio;
        fcd = fck / kGammaCalcestruzzo;
    }
    ctx.Fck = fck / kScalaTensione;
    ctx.Fyk = fyk / kScalaTensione;
    ctx.Fcd = fcd / kScalaTensione;
    ctx.Fyd = fyd / kScalaTensione;
}

void InizializzaVerificaSezione(ContestoSezionePalo& ctx) {
    DatiSezioneCircolare dati;
    dati.Raggio = ctx.Raggio;
    const Long n = std::max<Long>(0, std::min<Long>(ctx.NumeroBarre, kMaxBarreSezione));
    dati.Barre.reserve(static_cast<std::size_t>(n));
    for (Long i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        dati.Barre.push_back({ctx.BarreX[k], ctx.BarreY[k], ctx.BarreArea[k]});
    }
    dati.Fcd = ctx.Fcd;
    dati.Fyd = ctx.Fyd;
    dati.Es = kModuloElasticoAcciaioMPa;
    dati.Limiti = LimitiDeformazioneNormativa(ctx.Normativa);
    const EsitoSezione esito = ctx.Solutore.Imposta(std::move(dati));
    if (esito != EsitoSezione::Pronta) throw ErroreSezionePalo(kErroreArgomento, TestoEsitoSezione(esito, Inglese()));
}

bool PreparaSezionePalo(ContestoSezionePalo& ctx, const SezionePalo& sezione, Long numero, std::string& errore) {
    errore.clear();
    // Each section starts from a clean state: whatever the previous section
    // left is gone, also when this set-up stops half-way.
    ctx = ContestoSezionePalo{};
    try {
        ctx.Normativa = Mod.Normativa;
        ctx.Raggio = static_cast<double>(sezione.Diametro) / 2.0;

        // Materials: a row outside its table stops the section here (a
        // class read from a pile file or an archive that this program does
        // not know is never replaced by another material).
        const auto acciaio = DatiAcciaio(sezione.Acciaio);
        if (!acciaio)
            throw ErroreSezionePalo(kErroreIndiceSezione,
                                    (Inglese() ? "Steel grade " : "Acciaio ") + std::to_string(sezione.Acciaio) +
                                        FuoriTabella(sezione));
        const auto calcestruzzo = DatiCalcestruzzo(sezione.Calcestruzzo);
        if (!calcestruzzo)
            throw ErroreSezionePalo(kErroreIndiceSezione, (Inglese() ? "Concrete class " : "Classe del calcestruzzo ") +
                                                              std::to_string(sezione.Calcestruzzo) +
                                                              FuoriTabella(sezione));
        ctx.MaterialeAcciaio = *acciaio;
        ctx.MaterialeCalcestruzzo = *calcestruzzo;

        ctx.FCCalcestruzzo = sezione.FCCalcestruzzo;
        ctx.FCAcciaio = sezione.FCAcciaio;

        // A pile too narrow for its cover, stirrups and bars: named with the
        // room they take.
        if (sezione.NumeroBarre <= kMaxBarreSezione && SezioneSenzaSpazio(sezione))
            throw ErroreSezionePalo(kErroreArgomento, TestoSezioneSenzaSpazio(sezione, numero));
        // Bar and stirrup diameters go in mm.
        PosizioneBarre(ctx, sezione.NumeroBarre, sezione.Diametro, 10.0f * sezione.DiametroBarre, sezione.Copriferro,
                       10.0f * sezione.DiametroStaffe);
        ResistenzeProgetto(ctx, sezione.Esistente);
        InizializzaVerificaSezione(ctx);
        return true;
    } catch (const ErroreSezionePalo& e) {
        ctx.Solutore.Svuota();
        errore = TestoErrore(e.numero(), e.dettaglio());
    } catch (const ErroreCalcolo& e) {
        ctx.Solutore.Svuota();
        errore = TestoErrore(e.numero(), "");
    }
    return false;
}

bool SetGeometriaPalo(ContestoSezionePalo& ctx, const SezionePalo& sezione) {
    std::string errore;
    if (PreparaSezionePalo(ctx, sezione, sezione.NumeroElemento, errore)) return true;
    MostraErroreSezionePalo(errore);
    return false;
}

void MostraErroreSezionePalo(const std::string& testo) {
    SegnalaErroreTrappato();
    MostraMessaggio(testo, kTitoloApplicazione, Icona::Avviso, Pulsanti::Ok);
}

double SpazioArmatureSezione(const SezionePalo& s) {
    return 2.0 * (static_cast<double>(s.Copriferro) + static_cast<double>(s.DiametroStaffe)) +
           static_cast<double>(s.DiametroBarre);
}

bool SezioneSenzaSpazio(const SezionePalo& s) {
    // The same radius as PosizioneBarre, from the same values.
    return s.NumeroBarre > 0 &&
           !(RaggioBarre(s.Diametro, 10.0f * s.DiametroBarre, s.Copriferro, 10.0f * s.DiametroStaffe) > 0);
}

std::string DettaglioSezioneSenzaSpazio(const SezionePalo& s) {
    const std::string conto = "2 × (" + Misura(s.Copriferro) + " + " + Misura(s.DiametroStaffe) + ") + " +
                              Misura(s.DiametroBarre) + " = " + Misura(SpazioArmatureSezione(s)) + " cm";
    return Inglese() ? "pile diameter too small for cover, stirrups and bars (diameter " + Misura(s.Diametro) +
                           " cm; cover, stirrups and bars take " + conto + ")"
                     : "diametro del palo insufficiente per copriferro, staffe e barre (diametro " +
                           Misura(s.Diametro) + " cm; copriferro, staffe e barre occupano " + conto + ")";
}

std::string TestoSezioneSenzaSpazio(const SezionePalo& s, Long numero) {
    std::string dettaglio = DettaglioSezioneSenzaSpazio(s);
    if (numero >= 0) return (Inglese() ? "Pile n. " : "Palo n. ") + std::to_string(numero) + ": " + dettaglio;
    dettaglio[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(dettaglio[0])));
    return dettaglio;
}

std::array<double, 6> AzioneSezione(Single N, Single M2, Single M1) {
    std::array<double, 6> azione{};
    azione[0] = AzioneMinima(static_cast<double>(M1) / kScalaMomento);
    azione[1] = AzioneMinima(static_cast<double>(M2) / kScalaMomento);
    azione[2] = AzioneMinima(-static_cast<double>(N) / kScalaForza);
    return azione;
}

Integer MomentoResistentePalo(ContestoSezionePalo& ctx, Single N, Single M2, Single M1,
                              [[maybe_unused]] Integer opzione, double& My) {
    const std::array<double, 6> azione = AzioneSezione(N, M2, M1);

    std::array<double, 12> r{};
    double rapporto = 0;
    Integer esito = 0;

    // Resisting moment along the action at its axial force, directly and then
    // by the sweep of every neutral-axis direction.
    Long flag = ctx.Solutore.Esegui(kOperazioneMomentoResistente, azione, r);
    if (flag < 1) flag = ctx.Solutore.Esegui(kOperazioneMomentoScansione, azione, r);
    if (flag >= 1) {
        const float capacita = ASingolo(Radice(r[3] * r[3] + r[2] * r[2]));
        const float domanda = ASingolo(Radice(azione[0] * azione[0] + azione[1] * azione[1]));
        if (capacita > 0) {
            rapporto = domanda / capacita;
            esito = 0;
        } else {
            rapporto = kRapportoSenzaCapacita;
            esito = -1;
        }
    } else {
        // Only the ray through the action: where it leaves the domain.
        flag = ctx.Solutore.Esegui(kOperazioneRaggio, azione, r);
        const double capacita = Radice(r[3] * r[3] + r[2] * r[2] + r[4] * r[4]);
        if (capacita > 0) {
            rapporto = Radice(azione[0] * azione[0] + azione[1] * azione[1] + azione[2] * azione[2]) / capacita;
            esito = static_cast<Integer>(std::clamp<Long>(flag, std::numeric_limits<Integer>::min(),
                                                          std::numeric_limits<Integer>::max()));
        } else {
            rapporto = kRapportoSenzaCapacita;
            esito = -1;
        }
    }
    const double m3 = kScalaMomento * r[3];
    const double m2 = kScalaMomento * r[2];
    My = ASingolo(Radice(m3 * m3 + m2 * m2));
    if (rapporto > 1) esito = -1;
    return esito;
}

}  // namespace vantora
