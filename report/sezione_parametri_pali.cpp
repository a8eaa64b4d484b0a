// Calculation parameters of the deep report, and the list of its pile
// elements.
#include <array>
#include <cstddef>
#include <vector>

#include "core/model.h"
#include "core/numtext.h"
#include "core/rtf.h"
#include "core/settings.h"
#include "piles/capacity/pile_factors.h"
#include "piles/sections/pile_sections.h"
#include "report/sezioni.h"
#include "report/testo_relazione.h"

namespace vantora {

// Writes the calculation parameters of the pile foundations as RTF text, in Italian or English
// from one routine. The two public functions at the end call Parametri, which first rebuilds the
// global list declared here and learns in the same pass whether the job has a driven pile. That
// flag later picks the heading and the table of resistance factors. The text is then appended in
// print order: theories, safety factors, design approach, partial factors, correlation factors,
// section laws. The list counts from 1 and reflects the job as it was when a public function last
// ran.
Vettore<Long> ElencoPaliRelazione(0);

namespace {

using namespace relazione;

// The report only reads the job: it takes it through these, so that a write
// into it does not compile here.
const Modello& lavoro = Mod;
const Impostazioni& impostazioni = Imp;

// Rebuilds ElencoPaliRelazione; true when a pile element is driven.
bool CostruisciElencoPali() {
    // The number of piles is unknown until the scan ends, and the list is built at its final size,
    // so the element numbers are gathered here first.
    std::vector<Long> indici;
    bool infissi = false;
    const Long n = NumeroElementi();
    for (Long i = 1; i <= n; ++i) {
        const Elemento& e = lavoro.Elementi[i];
        if (IsPalo(e.Tipo.str()) == 0) continue;
        indici.push_back(i);
        // One pile with TipoPalo 1 sets the flag for the whole job, because the report prints one
        // set of factors and not one per pile.
        if (e.TipoPalo == 1) infissi = true;
    }
    // Assigning a new vector drops the numbers of an earlier run; a job without piles leaves a
    // list of size 0.
    ElencoPaliRelazione = Vettore<Long>(static_cast<Long>(indici.size()));
    // Shifts from positions counted from 0 to positions counted from 1: piles at elements 2, 5 and
    // 6 give 2 at position 1, 5 at position 2 and 6 at position 3.
    for (std::size_t k = 0; k < indici.size(); ++k) ElencoPaliRelazione[static_cast<Long>(k) + 1] = indici[k];
    return infissi;
}

std::string Intestazione(const char* testo) { return TestoRTF(testo, 18, 0, 1) + TestoRTF("\\par ", 18, 0, 0); }

std::string F2(Single v) { return FormattaNumeroLocale(v, 2); }

// A code outside 1 to 3 gives an empty text, so the caller's label is still printed, with nothing
// after it.
const char* OpzioneAssiale(Long v, bool en) {
    switch (v) {
        case 1: return en ? "tip's and shaft resistance" : "Portanza di punta e laterale";
        case 2: return en ? "only tip's resistance" : "Solo portanza di punta";
        case 3: return en ? "only shaft resistance" : "Solo portanza laterale";
        default: return "";
    }
}

// Takes no language flag because the names read the same in both. Code 5 is tested again in
// Parametri for the Vesic reduction line, so the numbering must stay in step with that test.
const char* MetodoPunta(Long v) {
    switch (v) {
        case 1: return "Meyerhof";
        case 2: return "Hansen";
        case 3: return "Zeevaert";
        case 4: return "Berezantzev";
        case 5: return "Vesic";
        case 6: return "Janbu";
        default: return "";
    }
}

const char* TeoriaRoccia(Long v) {
    switch (v) {
        case 1: return "Terzaghi";
        case 2: return "Zienkiewicz";
        default: return "";
    }
}

// Just the value 1 counts as yes; 0 and any other number print as no.
const char* SiNoRiduzione(Long v, bool en) { return v == 1 ? (en ? "yes" : "Si") : (en ? "no" : "No"); }

// One static row of the resistance-factor table the pile run uses for the
// code of practice in force (driven or bored piles; under the code that has
// tables of its own, those); rows 1 R1, 2 R2, 3 R3.
const std::array<Single, 7>& RigaR(bool infissi, int riga) {
    // The pile kind is passed as 1 for driven and 2 for bored. The result refers to the row inside
    // the settings and is not a copy, and neither index is checked here, so riga must stay within
    // the rows of the table.
    const int tabella = TabellaResistenzaPalo(infissi ? 1 : 2, lavoro.Normativa);
    return impostazioni.CoeffResistenzaPali[static_cast<std::size_t>(tabella)][static_cast<std::size_t>(riga)];
}

// Columns of a row: tip, shaft in compression, bulb, shaft in tension,
// transverse, critical load.
constexpr std::size_t kPunta = 1, kLaterale = 2, kTrazione = 4, kTrasversale = 5;

// The laws of the resisting moment of the pile sections: the concrete's
// parabola-rectangle diagram up to 0.85 fck / γc, the steel elastic-perfectly
// plastic up to fyk / γs; for existing material (when a section is) the
// confidence factor in place of the partial ones.
std::string LeggiSezionePali(bool en) {
    // The symbol is shared by both partial factors; the plain letter appended after it, c or s,
    // tells concrete from steel.
    const std::string gamma = SimboloPiccolo("g");
    std::string s = Intestazione(en ? "Resisting moment of the pile sections:"
                                    : "Momento resistente delle sezioni dei pali:");
    s += std::string(en ? "Concrete: parabola-rectangle diagram, fcd = 0.85 fck / "
                        : "Calcestruzzo: diagramma parabola-rettangolo, fcd = 0.85 fck / ") +
         gamma + "c\\par ";
    s += std::string(en ? "Steel: elastic-perfectly plastic, fyd = fyk / "
                        : "Acciaio: elastico-perfettamente plastico, fyd = fyk / ") +
         gamma + "s\\par ";
    bool esistente = false;
    // A single existing section is enough. Sections count from 1 to limite() inclusive, and an
    // empty table leaves the flag false.
    for (Long k = 1; k <= SezioniPali.limite(); ++k) esistente = esistente || SezioniPali[k].Esistente == 1;
    // This line is added to the two laws above and does not replace them, so a job that mixes new
    // and existing sections shows both forms of fcd and fyd.
    if (esistente)
        s += en ? "Existing material: fcd = 0.85 fck / CF, fyd = fyk / CF (CF confidence factor)\\par "
                : "Materiale esistente: fcd = 0.85 fck / FC, fyd = fyk / FC (FC fattore di confidenza)\\par ";
    return s + "\\par ";
}

std::string Parametri(bool en) {
    // Must run before the rest: the call refreshes the shared list as a side effect, and its
    // result is used both for the driven or bored heading and, through RigaR, for the factors,
    // which keeps the two in agreement.
    const bool infissi = CostruisciElencoPali();
    // Returns a std::string and not a pointer, so that the literals and the const char* results of
    // the lookups can be joined to it with +.
    const auto T = [en](const char* it, const char* eng) { return std::string(en ? eng : it); };
    std::string s;
    s += TestoRTF(T("PARAMETRI DI CALCOLO", "CALCULATION PARAMETERS"), 20, 0, 1) + TestoRTF("\\par\\par ", 20, 0, 1);

    s += Intestazione(en ? "Theories for deep foundations ultimate capacity determination:"
                         : "Modalità di calcolo della portanza verticale per fondazioni profonde:");
    s += T("Per elementi con pali:  ", "Bearing capacity for piles:  ") +
         Raw(OpzioneAssiale(impostazioni.OpzioneAssialePali, en)) + "\\par ";
    s += T("Per elementi con micropali:  ", "Bearing capacity for micropiles:  ") +
         Raw(OpzioneAssiale(impostazioni.OpzioneAssialeMicropali, en)) + "\\par\\par ";

    s += Intestazione(en ? "Theories for piles base capacity determination:"
                         : "Metodi di calcolo della portanza di punta per fondazioni profonde:");
    s += T("Per terreni sciolti:  ", "Melted soils:  ") + MetodoPunta(impostazioni.MetodoPuntaPali) + "\\par ";
    // The reduction belongs to the Vesic method, code 5; with another method the setting has no
    // effect on the text and its line is left out.
    if (impostazioni.MetodoPuntaPali == 5)
        s += T("Riduzione della tensione litostatica:  ", "Lithostatic pressure reduction:  ") +
             SiNoRiduzione(impostazioni.RiduzioneVesic, en) + "\\par ";
    s += T("Per terreni lapidei:  ", "Rocks:  ") + TeoriaRoccia(impostazioni.TeoriaRocciaPali) + "\\par ";
    s +=
        T("Riduzione di Kishida per pali battuti o trivellati:  ", "Kishida's reduction for driven or bored piles:  ") +
        SiNoRiduzione(impostazioni.RiduzioneKishida, en) + "\\par ";
    // Here 0 is Tomlinson and any other value Kulhavy, so unlike the lookups above this line has
    // no blank case.
    s += T("Metodo di calcolo del coefficiente di spinta orizzontale Ks: ",
           "Method of calculation of the horizontal pressure coefficient Ks: ") +
         (impostazioni.MetodoKs == 0 ? "Tomlinson" : "Kulhavy") + "\\par\\par ";

    s += Intestazione(en ? "Partial and total factors for bearing capacity of deep foundations:"
                         : "Coefficienti parziali e totali di sicurezza per Tensioni Ammissibili e S.L.E. nel calcolo "
                           "della portanza per fondazioni profonde:");
    // Row 0 is read from column 1 on: tip, shaft, bulb, tension. Column 0 is not used here.
    const auto& ta = impostazioni.SicurezzaPaliTA[0];
    s += T("Coeff. di sicurezza alla punta:  ", "Tip's security factor:  ") + F2(ta[1]) + "\\par ";
    s += T("Coeff. di sicurezza lungo il fusto:  ", "Piles shaft security factor:  ") + F2(ta[2]) + "\\par ";
    s += T("Coeff. di sicurezza lungo il bulbo:  ", "Pedestal security factor:  ") + F2(ta[3]) + "\\par ";
    s += T("Coeff. di sicurezza per palo in trazione:  ", "Tension security factor:  ") + F2(ta[4]) + "\\par\\par ";

    // Any value other than 1 is treated as approach 2. The same flag drives the combination text,
    // FraseCombinazioneA and the choice of R rows below, so these must keep sharing it.
    const bool approccio1 = impostazioni.ApproccioProgetto == 1;
    s += TestoRTF(T("Combinazioni di carico:\\par ", "Load combinations:\\par "), 18, 0, 1);
    if (approccio1)
        s += T("APPROCCIO PROGETTUALE TIPO 1 - Comb. (A1+M1+R1), (A2+M1+R2)\\par\\par ",
               "DESIGN APPROACH 1 - Cmb. (A1+M1+R1), (A2+M1+R2)\\par\\par ");
    else
        s += T("APPROCCIO PROGETTUALE TIPO 2 - Comb. (A1+M1+R3)\\par\\par ", "DESIGN APPROACH 2 - Cmb. (A1+M1+R3)\\par\\par ");

    if (infissi)
        s += TestoRTF(T("Coefficienti parziali e totali di sicurezza per S.L.U. nel calcolo della portanza per pali "
                        "infissi:\\par\\par ",
                        "Partial and total safety factors for U.L.S. for bearing capacity of driven piles:\\par\\par "),
                      18, 0, 0);
    else
        s += TestoRTF(T("Coefficienti parziali e totali di sicurezza per S.L.U. nel calcolo della portanza per pali "
                        "trivellati:\\par\\par ",
                        "Partial and total safety factors for U.L.S. for bearing capacity of bored piles:\\par\\par "),
                      18, 0, 0);
    s += FraseCombinazioneA(approccio1, en);

    const std::string phi = SimboloPiccolo("f");
    // The M1 factors are written as fixed ones and not read from the settings: both approaches
    // printed above combine with M1, so the choice of approach does not alter these lines.
    if (en) {
        s += "- M1 coef. for Tan " + phi + "  (static): 1\\par ";
        s += "- M1 coef. for c' (static): 1\\par ";
        s += "- M1 coef. for Cu (static): 1\\par ";
        s += "- M1 coef. for Tan " + phi + "  (seismic): 1\\par ";
        s += "- M1 coef. for c' (seismic): 1\\par ";
        s += "- M1 coef. for Cu (seismic): 1\\par\\par ";
    } else {
        const std::string uno = FormattaNumeroLocale(1.0, 2);
        s += "- Coeff. M1 per Tan " + phi + "  (statico): 1\\par ";
        s += "- Coeff. M1 per c' (statico): " + uno + " \\par ";
        s += "- Coeff. M1 per Cu (statico): " + uno + " \\par ";
        s += "- Coeff. M1 per Tan " + phi + "  (sismico): " + uno + " \\par ";
        s += "- Coeff. M1 per c' (sismico): " + uno + " \\par ";
        s += "- Coeff. M1 per Cu (sismico): " + uno + " \\par ";
    }

    // The resistance factors of the rows the checks use, each with the
    // column of the transverse loads, and both correlation factors: the same
    // lines in either language.
    const Integer codice = lavoro.Normativa;
    // Holds s by reference and appends to it directly, so the order of the calls is the order of
    // the printed lines.
    const auto riga = [&s](const std::string& etichetta, Single v) { s += etichetta + F2(v) + "\\par "; };
    // Turns one table row into four lines, from columns 1, 2, 4 and 5; the bulb and the critical
    // load are not printed. For r = 3 the labels read R3 and the values come from row 3.
    const auto righeR = [&](int r) {
        const auto& v = RigaR(infissi, r);
        const std::string n = std::to_string(r);
        if (en) {
            riga("- R" + n + " coef. tip's:  ", v[kPunta]);
            riga("- lateral R" + n + " coef. in compression:  ", v[kLaterale]);
            riga("- lateral R" + n + " coef. in tension:  ", v[kTrazione]);
            riga("- transverse R" + n + " coef.:  ", v[kTrasversale]);
        } else {
            riga("- Coeff. R" + n + " base:  ", v[kPunta]);
            riga("- Coeff. R" + n + " laterale in compressione:  ", v[kLaterale]);
            riga("- Coeff. R" + n + " laterale in trazione:  ", v[kTrazione]);
            riga("- Coeff. R" + n + " trasversale:  ", v[kTrasversale]);
        }
    };
    // Codes 2 and 4 upwards print R factors; 1 and 3, for instance, print none. Approach 1 gives
    // rows R1 and R2, eight lines, and approach 2 gives row R3, four lines, matching the
    // combinations named above.
    if (codice >= 4 || codice == 2) {
        if (approccio1) {
            righeR(1);
            righeR(2);
        } else {
            righeR(3);
        }
    }
    s += "\\par ";

    // The correlation factors stand outside the test on the code, so they are printed even when no
    // R row is.
    riga(T("Fattore di correlazione Verticale:  ", "Vertical correlation factor:  "),
         impostazioni.FattoreCorrelazioneAssiale);
    riga(T("Fattore di correlazione Trasversale:  ", "Transverse correlation factor:  "),
         impostazioni.FattoreCorrelazioneTrasversale);
    s += "\\par ";
    s += LeggiSezionePali(en);
    return s;
}

}  // namespace

// Either language rebuilds ElencoPaliRelazione on the way, so the list does not depend on which of
// the two was called.
std::string RelParametriPali() { return Parametri(false); }
std::string RelParametriPaliEng() { return Parametri(true); }

}  // namespace vantora
