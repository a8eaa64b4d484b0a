// Calculation parameters of the shallow report.
#include <cmath>

#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "report/sezioni.h"
#include "report/testo_relazione.h"

namespace vantora {
namespace {

using namespace relazione;

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

std::string Intestazione(const char* testo) { return TestoRTF(testo, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0); }

const char* NomeTeoria(Long t, bool en) {
    switch (t) {
        case 1: return "Hansen";
        case 2: return "Vesic";
        case 3: return "Brinch - Hansen";
        case 4: return en ? "EC 7" : "Eurocodice EC 7";
        default: return "";
    }
}

const char* NomeRoccia(Long t) {
    switch (t) {
        case 1: return "Terzaghi";
        case 2: return "Zienkiewicz";
        default: return "";
    }
}

const char* NomeTensioni(Long t) {
    switch (t) {
        case 1: return "Boussinesq";
        case 2: return "Westergaard";
        case 3: return "Mindlin";
        default: return "";
    }
}

// Every value but 2 (0, never chosen, included) makes the settlement
// calculation overlap the bulbs: the text says what was computed.
const char* NomeBulbi(Long t, bool en) {
    if (t == 2) return en ? "bulbs isolated" : "bulbi isolati";
    return en ? "bulbs overlap" : "sovrapposizione dei bulbi";
}

const char* NomeCedimenti(Long t, bool en) {
    switch (t) {
        case 1: return en ? "elastic settlements" : "cedimenti elastici";
        case 2: return en ? "oedometric settlements" : "cedimenti edometrici";
        default: return "";
    }
}

bool Sismica(const CombElemento* c) { return c != nullptr && c->Sisma != 0; }

// The values of the inertial-effects paragraph, the same in both texts and
// whatever ran or was printed before: Kh of the settings (the model's when
// KhDaModello is 1, the user's otherwise), the friction angle set for the
// foundation level (FiPianoFondazione), and the factors at them. The bearing
// calculation takes Zq of each element at the friction angle at its own
// base, which the paragraph says. Nothing is stored.
struct ParagrafoInerziali {
    Single kh = 0;
    Long fi = 0;
    Single zc = 1;
    std::string zq;  // "n.d." when Zq has no value at the set angle
};

ParagrafoInerziali FattoriInerziali() {
    ParagrafoInerziali f;
    f.kh = impostazioni.KhDaModello == 1 ? impostazioni.KhModello : impostazioni.KhUtente;
    f.fi = impostazioni.FiPianoFondazione;
    f.zc = 1.0f - 0.32f * f.kh;
    f.zq = "n.d.";
    const Single phi = static_cast<Single>(static_cast<double>(f.fi) * 0.017453292519943278);
    const double tanPhi = std::tan(static_cast<double>(phi));
    if (tanPhi == 0.0 || !std::isfinite(tanPhi)) return f;
    const double base = 1.0 - static_cast<double>(f.kh) / tanPhi;
    if (!(base >= 0.0)) return f;
    const double zq = std::pow(base, 0.35);
    if (std::isfinite(zq)) f.zq = FormattaNumeroLocale(static_cast<Single>(zq), 3);
    return f;
}

std::string Parametri(bool en) {
    const auto T = [en](const char* it, const char* eng) { return en ? eng : it; };
    const std::string fi = SimboloPiccolo("f");
    const bool sismica = en || EsisteCmbSismica() != 0;
    std::string s;
    s.reserve(8192);

    s += TitoloSezione(T("PARAMETRI DI CALCOLO", "CALCULATION PARAMETERS"));

    // Theories.
    s += Intestazione(T("Metodi di calcolo della portanza per fondazioni superficiali:",
                        "Theories for shallow foundations ultimate capacity determination:"));
    s += Raw(T("- Per terreni sciolti: ", "- for melted soils ")) + NomeTeoria(impostazioni.TeoriaPortanza, en) +
         "\\par ";
    if (impostazioni.TeoriaPortanza == 1) {
        s += "Coeff. Alfa1           2 < Alfa1 < 5 :\\tab\\ " + FormattaNumeroLocale(impostazioni.Alfa1Hansen, 0) +
             "\\par ";
        s += "Coeff. Alfa2           2 < Alfa2 < 5 :\\tab\\ " + FormattaNumeroLocale(impostazioni.Alfa2Hansen, 0) +
             "\\par \\par ";
    }
    s += Raw(T("- Per terreni lapidei: ", "- for rocks: ")) + NomeRoccia(impostazioni.TeoriaRoccia) + "\\par\\par ";

    // Factor switches and mat reductions.
    s += Intestazione(T("Fattori utilizzati per il calcolo della portanza per fondazioni superficiali :",
                        "Factors for bearing capacity of shallow foundation:"));
    static const char* const kFattori[6][2] = {
        {"- Riduzione dimensioni per eccentricità:", "- Effective area for eccentric loads:"},
        {"- Fattori di forma della fondazione:", "- Shape factors:"},
        {"- Fattori di profondità del piano di posa:", "- Depth factors:"},
        {"- Fattori di inclinazione del carico:", "- Inclination factors:"},
        {"- Fattori di punzonamento (Vesic):", "- Punching shear factors  (Vesic):"},
        {"- Fattore riduzione effetto piastra (Bowles):", "- Mat area (Bowles):"},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        s += Raw(kFattori[i][en ? 1 : 0]);
        s += impostazioni.FattoriAttivi[i] == 1 ? T(" si\\par ", " yes\\par ") : " no\\par ";
    }
    s += Raw(T("- Fattore di riduzione dimensione Base equivalente platea: ", "- Reduction for effective mat base: ")) +
         FormattaPercentuale(impostazioni.RiduzioneBasePlatea, 1) + "\\par ";
    s += Raw(T("- Fattore di riduzione dimensione Lunghezza equivalente platea: ",
               "- Reduction for effective mat length: ")) +
         FormattaPercentuale(impostazioni.RiduzioneLunghezzaPlatea, 1) + "\\par ";

    // Inertial effects.
    if (impostazioni.EffettiInerziali != 0 && (en || sismica)) {
        s += "\\par ";
        s += Intestazione(T("Effetti inerziali (Paolucci-Pecker):", "Inertial effects (Paolucci-Pecker):"));
        const ParagrafoInerziali f = FattoriInerziali();
        s += T("- Coeff. sismico orizzontale Kh = ", "- Horizontal seismic coefficient Kh = ") +
             FormattaNumeroLocale(f.kh, 5) + "\\par ";
        s += T("- Angolo d'attrito impostato alla quota di fond.= ", "- Friction angle set at the foundation level= ") +
             FormattaNumeroLocale(f.fi, 1) + "\\par ";
        s += T("- Fattore correttivo Zc = ", "- Correction factor Zc = ") + FormattaNumeroLocale(f.zc, 3) + "\\par ";
        s += T("- Fattore correttivo Zq con l'angolo impostato = ", "- Correction factor Zq at the set angle = ") +
             f.zq + "\\par ";
        s += Raw(T("(nel calcolo della portanza Zq di ogni elemento è valutato con l'angolo d'attrito alla sua base)",
                   "(the bearing calculation takes Zq of each element at the friction angle at its base)")) +
             "\\par ";
    }

    // Allowable-stress factors.
    s += "\\par ";
    s += Intestazione(T("Coefficienti parziali di sicurezza per Tensioni Ammissibili, SLE nel calcolo della portanza "
                        "per fondazioni superficiali:",
                        "Partial factors for bearing capacity of shallow foundations for allowable stresses, SLS:"));
    const auto riga = [&s](const std::string& etichetta, Single v, const char* fine) {
        s += etichetta + FormattaNumeroLocale(v, 2) + fine;
    };
    riga(T("- Coeff. parziale di sicurezza Fc (statico): ", "- Partial factor Fc (static): "), impostazioni.FcStatico,
         "\\par ");
    riga(T("- Coeff. parziale di sicurezza Fq (statico): ", "- Partial factor Fq (static): "), impostazioni.FqStatico,
         "\\par ");
    riga(T("- Coeff. parziale di sicurezza Fg (statico): ", "- Partial factor Fg (static): "), impostazioni.FgStatico,
         "\\par ");
    if (sismica) {
        riga(T("- Coeff. parziale di sicurezza Fc (sismico): ", "- Partial factor Fc (seismic): "),
             impostazioni.FcSismico, "\\par ");
        riga(T("- Coeff. parziale di sicurezza Fq (sismico): ", "- Partial factor Fq (seismic): "),
             impostazioni.FqSismico, "\\par ");
        riga(T("- Coeff. parziale di sicurezza Fg (sismico): ", "- Partial factor Fg (seismic): "),
             impostazioni.FgSismico, "\\par\\par ");
    }

    // Load combinations and design approach.
    const bool approccio1 = impostazioni.ApproccioProgetto == 1;
    s += TestoRTF(T("Combinazioni di carico:\\par ", "Load combinations:\\par "), 18, 0, 1);
    if (approccio1)
        s += T("APPROCCIO PROGETTUALE TIPO 1 - Comb. STR (A1+M1+R1), GEO (A2+M2+R2)\\par\\par ",
               "DESIGN APPROACH 1 - Cmb. STR (A1+M1+R1), GEO (A2+M2+R2)\\par\\par ");
    else
        s += T("APPROCCIO PROGETTUALE TIPO 2 - Comb. (A1+M1+R3)\\par\\par ",
               "DESIGN APPROACH 2 - Cmb. (A1+M1+R3)\\par\\par ");

    // Ultimate-limit-state factors.
    s += TestoRTF(T("Coefficienti parziali di sicurezza per SLU nel calcolo della portanza per fondazioni "
                    "superficiali :\\par\\par ",
                    "ULS partial factors for bearing capacity of shallow foundation:\\par\\par "),
                  18, 0, 0);
    s += FraseCombinazioneA(approccio1, en);
    const std::string m1 = T("- Coeff. M1 per ", "- M1 coef. for ");
    s += m1 + "Tan " + fi + T("  (statico): 1\\par ", "  (static): 1\\par ");
    s += m1 + T("c' (statico): 1\\par ", "c' (static): 1\\par ");
    s += m1 + T("Cu (statico): 1\\par ", "Cu (static): 1\\par ");
    if (sismica) {
        s += m1 + "Tan " + fi + T("  (sismico): 1\\par ", "  (seismic): 1\\par ");
        s += m1 + T("c' (sismico): 1\\par ", "c' (seismic): 1\\par ");
        s += m1 + T("Cu (sismico): 1\\par ", "Cu (seismic): 1\\par ");
    }
    if (approccio1) {
        const std::string m2 = T("- Coeff. M2 per ", "- M2 coef. for ");
        riga(m2 + "Tan " + fi + T("  (statico): ", "  (static): "), impostazioni.M2TanFiStatico, "\\par ");
        riga(m2 + T("c' (statico): ", "c' (static): "), impostazioni.M2CStatico, "\\par ");
        riga(m2 + T("Cu (statico): ", "Cu (static): "), impostazioni.M2CuStatico, "\\par ");
        if (sismica) {
            riga(m2 + "Tan " + fi + T("  (sismico): ", "  (seismic): "), impostazioni.M2TanFiSismico, "\\par ");
            riga(m2 + T("c' (sismico): ", "c' (seismic): "), impostazioni.M2CSismico, "\\par ");
            riga(m2 + T("Cu (sismico): ", "Cu (seismic): "), impostazioni.M2CuSismico, "\\par\\par ");
        }
    } else {
        s += "\\par ";
    }

    // Resistance factors.
    if (approccio1) {
        riga(Raw(T("- Coeff. R1 capacità portante: ", "- R1 coef. for bearing capacity: ")), impostazioni.R1Portanza,
             "\\par ");
        riga(T("- Coeff. R1 scorrimento: ", "- R1 coef. for slinding resistance: "), impostazioni.R1Scorrimento,
             "\\par ");
        riga(Raw(T("- Coeff. R2 capacità portante: ", "- R2 coef. for bearing capacity: ")), impostazioni.R2Portanza,
             "\\par ");
        riga(T("- Coeff. R2 scorrimento: ", "- R2 coef. for slinding resistance: "), impostazioni.R2Scorrimento,
             "\\par\\par ");
    } else if (!en && impostazioni.EffettiInerziali != 0 && lavoro.Normativa > 4) {
        riga(Raw("- Coeff. R3 capacità portante (statico): "), impostazioni.R3Portanza, "\\par ");
        riga(Raw("- Coeff. R3 capacità portante (sismico)*: "), impostazioni.R3PortanzaBis, "\\par ");
        riga("- Coeff. R3 scorrimento (statico e sismico): ", impostazioni.R3Scorrimento, "\\par ");
        s += "(*) Coeff. R3 sismico ridotto per calcolo del carico lim. con effetto delle azioni inerziali\\par\\par ";
    } else if (!en) {
        riga(Raw("- Coeff. R3 capacità portante (statico e sismico): "), impostazioni.R3Portanza, "\\par ");
        riga("- Coeff. R3 scorrimento (statico e sismico): ", impostazioni.R3Scorrimento, "\\par\\par ");
    } else {
        riga("- R3 coef. for bearing capacity: ", impostazioni.R3Portanza, "\\par ");
        riga("- R3 coef. for slinding resistance: ", impostazioni.R3Scorrimento, "\\par\\par ");
    }

    // Sliding.
    s += Intestazione(T("Parametri per la verifica a scorrimento delle fondazioni superficiali:",
                        "Parameters for sliding resistance check of shallow foundations:"));
    const bool laterale = !en && lavoro.Normativa >= 5;
    s += T("- Fattore per l'adesione (6 < Ca < 10): ", "- Adhesion factor  (6 < Ca < 10): ") +
         FormattaNumeroLocale(impostazioni.CoeffCa, 0) + "\\par ";
    s += T("- Fattore per attrito terreno-fondazione (5 < Delta < 10): ",
           "- Soil-foundation friction factor (5 < Delta < 10): ") +
         FormattaNumeroLocale(impostazioni.CoeffDelta, 0) + "\\par ";
    s += T("- Frazione di spinta passiva fSp: ", "- Passive earth pressure percentage fSp: ") +
         FormattaPercentuale(impostazioni.FrazioneSpintaPassiva, 2) + (laterale ? "\\par " : "\\par\\par ");
    if (laterale)
        s += "- Coeff. resistenza sulle sup. laterali: " +
             FormattaNumeroLocale(impostazioni.CoeffResistenzaLaterale, 2) + "\\par\\par ";

    // Settlements.
    s += Intestazione(T("Metodi e parametri per il calcolo dei cedimenti delle fondazioni superficiali:",
                        "Theories and parameters for settlement calculation of shallow foundations:"));
    s += T("- Metodo di calcolo tensioni superficiali: ", "- Theory for footing pressure: ") +
         std::string(NomeTensioni(impostazioni.MetodoTensioni)) + "\\par ";
    s += Raw(T("- Modalità d'interferenza dei bulbi tensionali: ", "- Bulbs interference method: ")) +
         NomeBulbi(impostazioni.SovrapposizioneBulbi, en) + "\\par ";
    s += T("- Metodo di calcolo dei cedimenti del terreno: ", "- Method for settlements computation: ") +
         std::string(NomeCedimenti(impostazioni.MetodoCedimenti, en)) + "\\par ";
    return s;
}

}  // namespace

Integer EsisteCmbSismica() {
    const Long n = NumeroElementi();
    for (const char* genere : {"TRV", "PLN"}) {
        for (Long i = 1; i <= n; ++i) {
            const Elemento& e = lavoro.Elementi[i];
            if (!DiGenere(e, genere)) continue;
            for (Long j = 1; j <= e.NumComb; ++j) {
                const CombElemento* c = AzioneA(lavoro.CombElementi, i, j);
                if (c == nullptr) break;
                if (Sismica(c)) return -1;
            }
        }
    }
    if (lavoro.FlagPortanzaSup != 1) return 0;
    if (impostazioni.RelSoloMacro != 0) {
        for (Long k = 1; k <= lavoro.MacroPlatee.limite(); ++k)
            for (Long j = 1; j <= lavoro.CombMacroPlatee.colonne(); ++j)
                if (Sismica(AzioneA(lavoro.CombMacroPlatee, k, j))) return -1;
    } else {
        for (Long i = 1; i <= n; ++i) {
            const Elemento& e = lavoro.Elementi[i];
            if (!DiGenere(e, "PLT")) continue;
            for (Long j = 1; j <= e.NumComb; ++j) {
                const CombElemento* c = AzioneA(lavoro.CombElementi, i, j);
                if (c == nullptr) break;
                if (Sismica(c)) return -1;
            }
        }
    }
    return 0;
}

std::string RelParametriSup() { return Raw(Parametri(false)); }
std::string RelParametriSupEng() { return Raw(Parametri(true)); }

}  // namespace vantora
