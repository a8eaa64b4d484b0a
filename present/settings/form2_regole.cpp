/*
 * Holds the logic of the settings dialog for shallow foundations: it fills a ControlliForm2 from
 * the global settings Imp and Mod, keeps its flags in step with the choices, checks boxes and
 * writes the values back. ApriForm2 must run first, since the snapshot and the copy of the
 * controls it records are what ConfermaForm2 compares with and what AnnullaForm2 restores.
 * LasciaCasella corrects one box at a time without touching the settings. ConfermaForm2 then
 * commits the boxes to Imp and has the results of the changed families cleared, and SalvaForm2
 * adds the registry to that. RicaricaForm2 overwrites Imp while the dialog is open, so until OK
 * the snapshot is the only way back.
 */
#include "present/settings/form2_regole.h"

#include <cmath>
#include <tuple>
#include <cstdio>
#include <unordered_map>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/setting_factors.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/registry.h"
#include "core/settings.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/casella_lasciata.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

namespace {

// Any nonzero value counts as English. It is read at each call, so a caption asked for after a
// change of language comes out in the new one.
bool Inglese() { return Mod.LinguaInglese != 0; }

// The pattern "0", "0.0", "0.00", "0.0000" of a box: FormattaNumero gives the
// same text with a point.
std::string Schema(double valore, int decimali) { return FormattaNumero(valore, decimali); }

// Both pointers lead to string literals, so an entry owns nothing and can be copied freely.
struct Didascalia {
    const char* italiano;
    const char* inglese;  // nullptr: the Italian caption stays
};

// The keys are control names with their index in brackets. Callers build them at run time, for
// example "Label4(" + "2" + ")", so a key renamed here without its callers raises no error: the
// lookup just returns an empty caption.
const std::unordered_map<std::string, Didascalia>& Didascalie() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::unordered_map<std::string, Didascalia> t = {
        {"Scheda(0)", {"Portanza verticale e Scorrimento", "Bearing capacity"}},
        {"Scheda(1)", {"Cedimenti e Costanti di Winkler", "Settlement and Winkler constant"}},
        {"Frame5", {"Metodo di calcolo portanza", "Theory"}},
        {"Frame1", {"Terreni sciolti", "Melted soils"}},
        {"Option1(0)", {"Hansen", nullptr}},
        {"Option1(1)", {"Vesic", nullptr}},
        {"Option1(2)", {"Brinch - Hansen", nullptr}},
        {"Option1(3)", {"E.C. 7", nullptr}},
        {"Frame6", {"Roccia", "Rocks"}},
        {"Option2(0)", {"Terzaghi", nullptr}},
        {"Option2(1)", {"Zienkiewicz", nullptr}},
        {"Frame4", {"Scelta dei fattori per il calcolo portanza", "Corrective factors"}},
        {"Check1(0)", {"Riduzione dimensioni per eccentricità", "Dimension reduction for eccentricity"}},
        {"Check1(1)", {"Fattori di forma della fondazione", "Form factors of the foundation"}},
        {"Check1(2)", {"Fattori di profondità del piano di posa", "Depth factors of the laying plane"}},
        {"Check1(3)", {"Fattori d'inclinazione del carico", "Load inclination factors"}},
        {"Check1(4)", {"Fattori di punzonamento", "Punching factors"}},
        {"Check1(5)", {"Fattore correttivo per fondazioni tipo platea", "Corrective factor for mat foundation types"}},
        {"Frame3", {"Coefficienti verifica scorrimento", "Coefficients check slider"}},
        {"Label1(0)", {"Ca   ( 6 < Ca < 10 )", nullptr}},
        {"Label1(1)", {"Delta  ( 5 < Delta < 10 )", nullptr}},
        {"Label1(3)", {"Valori consigliati: Ca = 8; Delta = 7", "Recommended values: Ca = 8; Delta = 7"}},
        {"Label1(2)", {"Frazione di spinta passiva     (%)", "Passive earth pressure (%)"}},
        {"Label1(4)", {"Coef. resist. sulle sup. laterali", "Resistance coefficient on lateral surfaces"}},
        {"Frame2", {"Coefficienti inclinazione carico Hansen", "Load inclination coefficients (Hansen)"}},
        {"Label2(0)", {"Alfa1      ( 2 < Alfa1 < 5 )", nullptr}},
        {"Label2(1)", {"Alfa2      ( 2 < Alfa2 < 5 )", nullptr}},
        {"Label2(2)", {"Valori consigliati:     Alfa1 = 3    Alfa2 = 4", "Recommended values: Alfa1 = 3; Alfa2 = 4"}},
        {"Frame7", {"Parametri di calcolo per portanza platee", "Calculation parameters for mats bearing"}},
        {"Label3(0)", {"Fattore di riduzione base         (%)", "Base reduction factor (%)"}},
        {"Label3(1)", {"Fattore di riduzione lunghezza (%)", "Length reduction factor (%)"}},
        {"Frame8",
         {"Coefficienti parziali di sicurezza per Tensioni Ammissibili, SLE",
          "Allowable Stresses and SLE partial factor"}},
        {"Label4(0)", {"Fatt. sic.\"Fc\" Stat.", "Fc - Static"}},
        {"Label4(1)", {"Fatt. sic.\"Fq\" Stat.", "Fq - Static"}},
        {"Label4(2)", {"Fatt. sic.\"Fg\" Stat.", "Fg - Static"}},
        {"Label4(3)", {"Fatt. sic.\"Fc\" Sism.", "Fc - Seismic"}},
        {"Label4(4)", {"Fatt. sic.\"Fq\" Sism.", "Fq - Seismic"}},
        {"Label4(5)", {"Fatt. sic.\"Fg\" Sism.", "Fg - Seismic"}},
        {"Frame9", {"Coefficienti parziali di sicurezza \"M2\" per SLU", "ULS partial factor M2"}},
        {"Label5(0)", {"Fatt. \"Tan(FI)\" Stat.", "Fact. Tan(FI) Stat."}},
        {"Label5(1)", {"Fatt. \"C\" Stat.", "Fact. C Stat."}},
        {"Label5(2)", {"Fatt. \"Cu\" Stat.", "Fact. Cu Stat."}},
        {"Label5(3)", {"Fatt. \"Tan(FI)\" Sism.", "Fact. Tan(FI) Seism."}},
        {"Label5(4)", {"Fatt. \"C\" Sism.", "Fact. C Seism."}},
        {"Label5(5)", {"Fatt. \"Cu\" Sism.", "Fact. Cu Seism."}},
        {"Frame17", {"Coeff. parziali di sicurezza \"R\" per SLU", "ULS partial factor R"}},
        {"Label17(2)", {"R1", nullptr}},
        {"Label17(3)", {"R2", nullptr}},
        {"Label17(4)", {"R3", nullptr}},
        {"Label17(0)", {"Portanza", "Bearing capacity"}},
        {"Label9", {"*", nullptr}},
        {"Label17(1)", {"Scorrimento", "Sliding resistance"}},
        {"Label10", {"* R3 in uso con fatt. corr. per effetti inerziali", nullptr}},
        {"Frame18", {"Effetti inerziali - fattori correttivi", "Inertial effects - Corrective factors"}},
        {"Check2", {"Fattori Z  (teoria di Paolucci-Pecker)", "Z factor (Paolucci-Pecker)"}},
        {"Check3", {"Usa Kh del modello Strutix", "Use Kh imported from Strutix"}},
        {"Label2(3)", {"Coeff. sismico orizzontale Kh", "Horizontal seismic coefficient Kh"}},
        {"Label2(4)", {"Angolo d'attrito Fi piano fond.", "Friction angle at the base of the foundation"}},
        {"Frame10", {"Parametri per costante elastica di Winkler", "Winkler's elastic constant parameters"}},
        {"Label6(0)",
         {"Fattore di sicurezza del Carico Limite per la determinazione del Carico Applicato",
          "Vertical ultimate load reduction factor"}},
        {"Label6(1)",
         {"Percentuale Carico Limite per il calcolo Carico Netto in fondazione compensata   (%)",
          "Percentage of the ultimate load for compensated foundation (%)"}},
        {"Option3(1)", {"Percentuale stato tensionale (%)", "Percentage of tension (%)"}},
        {"Option3(2)", {"Moltiplicatore base fondazione", "Base foundation multiplier"}},
        {"Label7",
         {"Valore max. K di Winkler per situazioni infinitamente rigide",
          "Winkler maximum Kv value for infinitely rigid situations"}},
        {"Label8", {"Cmb di calcolo", "Load case"}},
        {"Frame11",
         {"Parametri di calcolo delle tensioni verticali per la determinazione dei cedimenti verticali",
          "Parameters for calculating vertical stresses for the determination of settlement"}},
        {"Frame13", {"Metodo di calcolo tensioni verticali", "Vertical stress calculation method"}},
        {"Option13(1)", {" Boussinesq", nullptr}},
        {"Option13(2)", {"Westergaard", nullptr}},
        {"Option13(3)", {"Mindlin", nullptr}},
        {"Frame15",
         {"Spessore deformabile da considerare ai fini del calcolo delle tensioni e dei cedimenti",
          "Deformable thickness to consider for the calculation of stresses and settlement"}},
        {"Option15(1)",
         {"Spessore strato deformabile come da quota imposta                                 (cm)",
          "Thickness deformable as from a level placed at: (cm)"}},
        {"Option15(2)",
         {"Spessore strato deformabile come da percentuale dello stato tensionale    (%)",
          "Deformable layer thickness as percentage of the tension state (%)"}},
        {"Frame12", {"Metodo di calcolo dei cedimenti", "Settlement calculation method"}},
        {"Option12(1)", {"Calcolo dei cedimenti con il metodo dell'elasticità", "Elastic method"}},
        {"Option12(2)", {"Calcolo dei cedimenti con il metodo edometrico", "Oedometric method"}},
        {"Frame16", {"Modalità di interferenza dei bulbi tensionali nel calcolo delle tensioni verticali", nullptr}},
        {"Option16(1)", {"Considerare la sovrapposizione ", nullptr}},
        {"Option16(2)", {"Non considerare la sovrapposizione", nullptr}},
        {"Command4(0)", {"Impostazioni Utente", "Load user setting"}},
        {"Command4(1)", {"Impostazione Default", "Load default setting"}},
        {"Command1", {"OK", nullptr}},
        {"Command2", {"Salva", "Save"}},
        {"Command3", {"Annulla", "Cancel"}},
    };
    return t;
}

// A box's value, read as its check reads it (blanks around it dropped).
Single V(const std::string& testo) { return ValoreCasella(testo); }

// The R-factor settings in box order (Text17(0) to Text17(6)) of the set that
// Normativa selects.
std::array<Single*, 7> FattoriR() {
    // Value 2 has its own set of R factors; every other value shares the second set. Index 0 is
    // the starred R3, 1 to 3 are R1 to R3 for bearing and 4 to 6 are R1 to R3 for sliding. The
    // pointers lead into Imp, so callers read and write the settings through them; fetch the array
    // again after Normativa changes, because the choice is made at the call.
    if (Mod.Normativa == 2) {
        return {&Imp.R3PortanzaBisN2, &Imp.R1PortanzaN2,    &Imp.R2PortanzaN2,   &Imp.R3PortanzaN2,
                &Imp.R1ScorrimentoN2, &Imp.R2ScorrimentoN2, &Imp.R3ScorrimentoN2};
    }
    return {&Imp.R3PortanzaBis, &Imp.R1Portanza,    &Imp.R2Portanza,   &Imp.R3Portanza,
            &Imp.R1Scorrimento, &Imp.R2Scorrimento, &Imp.R3Scorrimento};
}

// The order must match Text4 and Label4, which are walked with the same index: three static
// factors, then the three seismic ones. Index 4, for example, is FqSismico and its caption is that
// of Label4(4).
std::array<Single*, 6> Tensioni() {
    return {&Imp.FcStatico, &Imp.FqStatico, &Imp.FgStatico, &Imp.FcSismico, &Imp.FqSismico, &Imp.FgSismico};
}
// Same layout as Tensioni, matched to Text5 and Label5: index i is a static factor for 0 to 2, and
// i + 3 is its seismic counterpart.
std::array<Single*, 6> FattoriM2() {
    return {&Imp.M2TanFiStatico, &Imp.M2CStatico,  &Imp.M2CuStatico,
            &Imp.M2TanFiSismico, &Imp.M2CSismico, &Imp.M2CuSismico};
}

// The selected index of an option group whose options run from `primo` to
// `ultimo`: -1 when the value names none.
int Opzione(Long valore, int primo, int ultimo) {
    // The range is tested on the full Long before the cast, so a large stored value cannot be
    // narrowed into a valid index. A stored theory of 3 arrives as 2 and selects option 2; a
    // stored 0 arrives as -1 and selects nothing.
    return valore >= primo && valore <= ultimo ? static_cast<int>(valore) : -1;
}

void Avviso(const std::string& testo) { MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso); }

// The boxes whose value divides a result, with the setting each shows: the
// allowable-stress and M2 factors, the Winkler reduction factor, the
// lateral-resistance divisor and the R factors.
struct CasellaFattore {
    // Points into the ControlliForm2 given to CaselleFattori, so an entry must not outlive those
    // controls; the caption is a copy of its own.
    std::string* testo;
    Single* impostazione;
    std::string didascalia;
};

// Lists 21 boxes: six of Text4, six of Text5, one each of Text6 and Text1, and seven of Text17.
// The order matters to the user, since FattoreNonValidoForm2 reports the first bad box in this
// sequence.
std::vector<CasellaFattore> CaselleFattori(ControlliForm2& c) {
    std::vector<CasellaFattore> v;
    const auto t4 = Tensioni();
    const auto t5 = FattoriM2();
    for (std::size_t i = 0; i < 6; ++i)
        v.push_back({&c.Text4[i], t4[i], DidascaliaForm2("Label4(" + std::to_string(i) + ")")});
    for (std::size_t i = 0; i < 6; ++i)
        v.push_back({&c.Text5[i], t5[i], DidascaliaForm2("Label5(" + std::to_string(i) + ")")});
    v.push_back({&c.Text6[0], &Imp.FSCaricoApplicatoWinkler, DidascaliaForm2("Label6(0)")});
    v.push_back({&c.Text1[3], &Imp.CoeffResistenzaLaterale, DidascaliaForm2("Label1(4)")});
    // Taken at each call, so the Text17 boxes are paired with the R set in force under the present
    // Normativa.
    const auto r = FattoriR();
    for (std::size_t i = 0; i < 7; ++i) v.push_back({&c.Text17[i], r[i], DidascaliaFattoreR(static_cast<int>(i))});
    return v;
}

}  // namespace

std::string DidascaliaFattoreR(int indice) {
    // Column head R1..R3 and row head, as the grid of Frame17 shows them;
    // the starred box is the R3 of the inertial effects.
    if (indice < 0 || indice > 6) return {};
    // Index 0 has to leave before the column arithmetic: in C++ (0 - 1) % 3 is -1, which would
    // give Label17(1), a row head, instead of a column head.
    if (indice == 0) return "R3 * " + DidascaliaForm2("Label17(0)");
    // Indices 1 to 6 fill two rows of three. Index 5 gives (5 - 1) % 3 = 1, so the column head is
    // Label17(3), "R2", and the row is sliding: "R2 Scorrimento" in Italian.
    const int colonna = (indice - 1) % 3;
    const std::string riga = DidascaliaForm2(indice <= 3 ? "Label17(0)" : "Label17(1)");
    return DidascaliaForm2("Label17(" + std::to_string(colonna + 2) + ")") + " " + riga;
}

// Judges the text now in the boxes, not the settings behind them, and collects every refusal
// instead of stopping at the first. An empty result means that all the factors passed. ApriForm2
// uses the whole list, ConfermaForm2 only its first entry.
std::vector<std::string> FattoriNonValidiForm2(ControlliForm2& c) {
    std::vector<std::string> rifiuti;
    for (const CasellaFattore& f : CaselleFattori(c)) {
        // Receives the number read from the text; here only the yes or no of the check is used.
        double v = 0;
        if (!TestoNelIntervalloMostrato(*f.testo, kIntervalloFattoreParziale, 2, v))
            rifiuti.push_back(CampoNonValido(f.didascalia, *f.testo, kIntervalloFattoreParziale));
    }
    return rifiuti;
}

// An empty string means no refusal, which is how ConfermaForm2 tests it.
std::string FattoreNonValidoForm2(ControlliForm2& c) {
    const std::vector<std::string> rifiuti = FattoriNonValidiForm2(c);
    return rifiuti.empty() ? std::string() : rifiuti.front();
}

std::string TitoloForm2() {
    // Only the value 1 is shown as type 1; any other value, 0 included, gets the title of type 2.
    const bool tipo1 = Imp.ApproccioProgetto == 1;
    if (Inglese()) {
        return tipo1 ? "Shallow foundations setting - Design approach: type 1"
                     : "Shallow foundations setting - Design approach: type 2";
    }
    return tipo1 ? "Impostazioni fondazioni superficiali - Approccio prog. tipo 1"
                 : "Impostazioni fondazioni superficiali - Approccio prog. tipo 2";
}

// An unknown control name gives an empty caption rather than an error. In English an entry without
// an English text falls back to the Italian one, so "Hansen" reads the same in both languages.
std::string DidascaliaForm2(const std::string& controllo) {
    const auto& t = Didascalie();
    const auto it = t.find(controllo);
    if (it == t.end()) return {};
    if (Inglese() && it->second.inglese != nullptr) return it->second.inglese;
    return it->second.italiano;
}

std::string NotaInerzialiForm2() {
    // The note quotes the Kh of the model, not the user's Kh, and with two decimals, while the Kh
    // box shows four.
    const std::string kh = FormattaNumero(Imp.KhModello, 2);
    if (Inglese()) {
        return "Paolucci Pecker's theory is applicable only if:\nKh = " + kh +
               " = ag S / g < tan(Fi)\nwhere Fi is the angle of resistance to cutting the soil at the base of the "
               "foundation.";
    }
    return "La teoria di Paolucci Pecker è applicabile solo se:\nKh = " + kh +
           " = Ag S / g < tan(Fi)\ndove Fi è l'angolo di resistenza al taglio del terreno alla base della fondazione.";
}

std::string TestoAngoloAttrito() {
    return Inglese() ? "The layer friction angle to the foundation plan dimension must be > 0"
                     : "L'angolo d'attrito dello strato alla quota del piano di fondazione deve essere > 0";
}

std::string DomandaRicarica(int indice) {
    // Index 0 asks about the user's settings and any other index about the defaults. RicaricaForm2
    // branches on the same test, so the two must change together or the question would announce
    // the wrong reload.
    if (indice == 0) {
        return Inglese() ? "Replacing the current settings with a setting defined by user. Do you want to proceed?"
                         : "Sostituzione delle attuali impostazioni con quelle definite dall'utente. Vuoi procedere?";
    }
    return Inglese() ? "Replacing the current settings with the default setting. Do you want to proceed?"
                     : "Sostituzione delle attuali impostazioni con quelle di default. Vuoi procedere?";
}

// --- Rules -------------------------------------------------------------------

void RegolaScheda(ControlliForm2& c, int scheda) {
    // The page number is kept and the two groups of frame flags are set as opposites: page 0
    // raises seven and lowers three, any other page does the reverse. A frame added to one page
    // needs its flag in the matching line.
    c.Scheda = scheda;
    const bool zero = scheda == 0;
    c.Frame2 = c.Frame3 = c.Frame4 = c.Frame5 = c.Frame7 = c.Frame8 = c.Frame9 = zero;
    c.Frame10 = c.Frame11 = c.Frame12 = !zero;
}

// Raised for option 0 alone, which is Hansen, the theory named in the caption of the Alfa
// coefficients.
void RegolaTeoria(ControlliForm2& c, int indice) { c.Alfa = indice == 0; }

// Exactly one of the two flags ends up true. Index 1 picks the percentage box and anything else,
// -1 included, picks the multiplier box.
void RegolaProfondita(ControlliForm2& c, int indice) {
    c.Text6_1 = indice == 1;
    c.Text6_2 = indice != 1;
}

// The same either-or for the deformable thickness: index 1 for the imposed depth in Text15[1],
// anything else for the percentage in Text15[2].
void RegolaSpessore(ControlliForm2& c, int indice) {
    c.Text15_1 = indice == 1;
    c.Text15_2 = indice != 1;
}

void RegolaInerziali(ControlliForm2& c) {
    // The Kh box, the angle box and the Kh check follow Check2 together, and the grey flags are
    // their opposite. Check3 is not consulted, so between this rule and RegolaKh the last one to
    // run decides Text7_0.
    c.Text7_0 = c.Text7_1 = c.Check3Abilitato = c.Check2;
    c.Text7_0Grigio = c.Text7_1Grigio = !c.Check2;
}

void RegolaKh(ControlliForm2& c) {
    // With the model's Kh in use the user's box is closed and greyed. The angle box is left alone
    // because it does not depend on where Kh comes from.
    c.Text7_0 = !c.Check3;
    c.Text7_0Grigio = c.Check3;
}

void RegolaCombinazione(const ControlliForm2& c, Long& cmbSelezionata) {
    // With no entry chosen, or one beyond the list, the caller's value stays as it was.
    if (c.VoceScelta < 0 || c.VoceScelta >= static_cast<int>(c.Dati.size())) return;
    // Dati holds positions counted from 0 while the stored combination counts from 1: the third
    // entry has 2 in Dati and gives 3.
    cmbSelezionata = c.Dati[static_cast<std::size_t>(c.VoceScelta)] + 1;
}

// Works like a change of an option button: selecting what is already selected does nothing, and
// the dependent rule runs only on a real change. A value outside 0 to 3 clears the selection and
// leaves the Alfa flag as it was.
void SelezionaOption1(ControlliForm2& c, Long indice) {
    const int i = Opzione(indice, 0, 3);
    if (i == c.Option1) return;
    c.Option1 = i;
    if (i >= 0) RegolaTeoria(c, i);
}

// Since an unchanged selection returns before the rule, a caller that needs the box flags correct
// in every case has to call RegolaProfondita itself, as CaricaValori does.
void SelezionaOption3(ControlliForm2& c, Long indice) {
    const int i = Opzione(indice, 1, 2);
    if (i == c.Option3) return;
    c.Option3 = i;
    if (i >= 0) RegolaProfondita(c, i);
}

// Same pattern as SelezionaOption3, with RegolaSpessore as the dependent rule.
void SelezionaOption15(ControlliForm2& c, Long indice) {
    const int i = Opzione(indice, 1, 2);
    if (i == c.Option15) return;
    c.Option15 = i;
    if (i >= 0) RegolaSpessore(c, i);
}

// Setting the check to the state it already has does not run the rule, so the flags of the Kh and
// angle boxes are then left as they are.
void ImpostaCheck2(ControlliForm2& c, bool spunta) {
    if (spunta == c.Check2) return;
    c.Check2 = spunta;
    RegolaInerziali(c);
}

// Same guard as ImpostaCheck2. Called after it, as in CaricaValori, a change here overrides what
// RegolaInerziali set for the Kh box.
void ImpostaCheck3(ControlliForm2& c, bool spunta) {
    if (spunta == c.Check3) return;
    c.Check3 = spunta;
    RegolaKh(c);
}

// --- Combination list ----------------------------------------------------------

bool ListaCombinazioniOfferta() {
    // The launch mode is tested first, so the disk is not asked in other modes. The file name is
    // joined to the folder text as is, so CartellaScambio has to end with its own separator.
    return Mod.ModoInterazione == 4 && EsistePercorso(Mod.CartellaScambio + "RISU.GEO");
}

void CaricaCombinazioni(ControlliForm2& c, Long& cmbSelezionata) {
    // The lists are emptied first, so calling this again on the same controls does not double the
    // entries.
    c.Voci.clear();
    c.Dati.clear();
    c.VoceScelta = -1;
    // Without a list cmbSelezionata is not written. ConfermaForm2 stores whatever it is given, so
    // the caller has to start from a meaningful value.
    if (!ListaCombinazioniOfferta()) {
        c.Combo1 = false;
        return;
    }
    c.Combo1 = true;
    const auto& comb = Mod.CombElementi;
    // Bounded by the count and by the real size of the vector, so a count larger than the vector
    // does not read past its end.
    for (Long i = 0; i < Mod.NumCmbWinkOK && i < static_cast<Long>(Mod.CmbWinkOK.size()); ++i) {
        const Long k = Mod.CmbWinkOK[static_cast<std::size_t>(i)];
        // Named by its number, as the report names it.
        const CombElemento* a = AzioneA(comb, 1, k);
        // A combination whose action is not found still gets an entry, "Cmb. n. N.C. - ", instead
        // of being skipped. Voci and Dati therefore keep the same length and an entry's index
        // stays equal to its position in CmbWinkOK.
        c.Voci.push_back("Cmb. n. " + (a ? TestoNumeroCombinazione(a->Numero) : std::string("N.C.")) + " - " +
                         (a ? NomeCombinazione(a->Tipo, a->Sisma) : std::string()));
        // The position i is stored, not the combination number k: the selection is kept as a place
        // in the list.
        c.Dati.push_back(i);
    }
    // The stored combination counts from 1. A stored 3 becomes position 2; a stored 0 becomes -1
    // and falls to the branch that selects nothing.
    const Long posizione = Mod.CmbCalcoloWinkler - 1;
    if (posizione >= 0 && posizione < static_cast<Long>(c.Voci.size())) {
        cmbSelezionata = posizione;
        c.VoceScelta = static_cast<int>(posizione);
        c.TestoCombo = c.Voci[static_cast<std::size_t>(posizione)];
        // Turns the position just assigned into the form that is stored: position 2 becomes
        // Dati[2] + 1 = 3, so cmbSelezionata comes out equal to Mod.CmbCalcoloWinkler and an
        // untouched list counts as no change.
        RegolaCombinazione(c, cmbSelezionata);
    } else {
        // No position of the list: nothing selected, and OK stores the
        // stored combination unchanged.
        cmbSelezionata = Mod.CmbCalcoloWinkler;
        c.TestoCombo.clear();
    }
}

// --- Loading ---------------------------------------------------------------------

void CaricaValori(ControlliForm2& c) {
    // Stored theories count from 1 and the option buttons from 0, hence the - 1 here and for the
    // rock theory. This function does more than fill controls: further down it also writes a few
    // fields of Imp, which is why callers either take a snapshot before it or put Imp back after
    // it.
    SelezionaOption1(c, Imp.TeoriaPortanza - 1);
    c.Option2 = Opzione(Imp.TeoriaRoccia - 1, 0, 1);
    // Only a stored 1 ticks the box. ConfermaForm2 writes -1 for an unticked one, so a test for
    // nonzero would show it ticked.
    for (std::size_t i = 0; i < 6; ++i) c.Check1[i] = Imp.FattoriAttivi[i] == 1;

    c.Text1[0] = Schema(Imp.CoeffCa, 0);
    c.Text1[1] = Schema(Imp.CoeffDelta, 0);
    // Stored as a fraction and shown as a whole percentage: 0.25 reads "25". The text can hold
    // less than the setting (0.333 reads "33"), so ConfermaForm2 compares texts before it converts
    // one back.
    c.Text1[2] = Schema(Imp.FrazioneSpintaPassiva * 100.0f, 0);
    c.Text1[3] = Schema(Imp.CoeffResistenzaLaterale, 2);
    c.Text2[0] = Schema(static_cast<double>(Imp.Alfa1Hansen), 0);
    c.Text2[1] = Schema(static_cast<double>(Imp.Alfa2Hansen), 0);
    c.Text3[0] = Schema(Imp.RiduzioneBasePlatea * 100.0f, 0);
    c.Text3[1] = Schema(Imp.RiduzioneLunghezzaPlatea * 100.0f, 0);
    // The number of decimals given to Schema here has to agree with the one in Regola, since both
    // describe the same box.
    const auto t4 = Tensioni();
    const auto t5 = FattoriM2();
    for (std::size_t i = 0; i < 6; ++i) {
        c.Text4[i] = Schema(*t4[i], 2);
        c.Text5[i] = Schema(*t5[i], 2);
    }
    c.Text6[0] = Schema(Imp.FSCaricoApplicatoWinkler, 2);
    c.Text6[1] = Schema(Imp.PercStatoTensionaleWinkler * 100.0f, 0);
    c.Text6[2] = Schema(Imp.MoltiplicatoreBaseWinkler, 2);
    c.Text6[3] = Schema(Imp.PercCaricoNettoCompensata, 0);

    // Criterion 1 selects the stress-state percentage, any other value the
    // width multiple.
    SelezionaOption3(c, Imp.CriterioProfonditaWinkler == 1 ? 1 : 2);
    // Called directly as well, because SelezionaOption3 skips the rule when the option was already
    // selected, and the two box flags would then not be refreshed.
    RegolaProfondita(c, c.Option3);

    // A 0 means that no choice was stored. The five defaults are written to Imp before the option
    // indices are worked out; otherwise Opzione would turn each 0 into -1 and its group would show
    // nothing selected.
    if (Imp.MetodoTensioni == 0) Imp.MetodoTensioni = 1;
    if (Imp.PrecisioneIntegrazione == 0) Imp.PrecisioneIntegrazione = 1;
    if (Imp.CriterioSpessoreDeformabile == 0) Imp.CriterioSpessoreDeformabile = 2;
    if (Imp.MetodoCedimenti == 0) Imp.MetodoCedimenti = 2;
    if (Imp.SovrapposizioneBulbi == 0) Imp.SovrapposizioneBulbi = 1;

    c.Option13 = Opzione(Imp.MetodoTensioni, 1, 3);
    SelezionaOption15(c, Imp.CriterioSpessoreDeformabile);
    c.Text15[1] = Schema(Imp.SpessoreDeformabileImposto, 1);
    c.Text15[2] = Schema(Imp.PercSpessoreDeformabile, 0);
    // Set from the setting itself, since SelezionaOption15 leaves the flags alone when the option
    // does not change.
    c.Text15_1 = Imp.CriterioSpessoreDeformabile == 1;
    c.Text15_2 = Imp.CriterioSpessoreDeformabile != 1;
    c.Option12 = Opzione(Imp.MetodoCedimenti, 1, 2);

    // Check2 goes before Check3: its rule sets the Kh box from the inertial effects alone, and the
    // rule of Check3 may then close it.
    ImpostaCheck2(c, Imp.EffettiInerziali != 0);
    if (Imp.KhDaModello > 1) Imp.KhDaModello = 1;
    ImpostaCheck3(c, Imp.KhDaModello != 0);
    // When the model's Kh is in use and above 0 it replaces the user's Kh, so the box shows the
    // value in use. With a model Kh of 0 the user's value stays.
    if (Imp.KhModello > 0 && Imp.KhDaModello != 0) Imp.KhUtente = Imp.KhModello;
    c.Text7[0] = Schema(Imp.KhUtente, 4);
    c.Text7[1] = Schema(static_cast<double>(Imp.FiPianoFondazione), 0);
    // Comes after both checks on purpose of order: whatever their rules decided, loading leaves
    // the Kh box closed and grey. Moved above them, these lines could be overridden.
    c.Text7_0 = false;
    c.Text7_0Grigio = true;

    const auto r = FattoriR();
    // Shows the set that FattoriR picks for the present Normativa; the other set does not appear
    // in the dialog.
    for (std::size_t i = 0; i < 7; ++i) c.Text17[i] = FormattaNumero(*r[i], 2);
    c.Text8 = FormattaNumero(Imp.KWinklerMax, 2);
    c.Option16 = Opzione(Imp.SovrapposizioneBulbi, 1, 2);
    // The flag of the starred R3 box is raised for Normativa 5 and above only.
    c.Text17_0 = Mod.Normativa >= 5;
}

void ApriForm2(ControlliForm2& c, Long& cmbSelezionata, AperturaForm2* apertura) {
    // The snapshot has to be taken before CaricaValori, which writes defaults into Imp. Taken
    // later, it would hold those defaults and Annulla could not bring back the job as it was.
    if (apertura != nullptr) apertura->lavoro = IstantaneaSuperficiali();
    RegolaScheda(c, 0);
    CaricaCombinazioni(c, cmbSelezionata);
    CaricaValori(c);
    // The controls are copied once they are filled, so that ConfermaForm2 can tell whether the
    // user changed anything. Without an AperturaForm2 there is nothing to compare with, and OK
    // always commits.
    if (apertura != nullptr) {
        apertura->controlli = c;
        apertura->cmbSelezionata = cmbSelezionata;
        apertura->ricaricata = false;
    }
    // Factors read outside their range (from a file or the registry): named
    // at once, so that the user mends them before OK.
    if (const std::string avviso = TestoFattoriMemorizzati(FattoriNonValidiForm2(c)); !avviso.empty())
        Avviso(avviso);
}

// --- Checks on leaving a box --------------------------------------------------------

namespace {

// The ranges of the boxes that are not factors (the factors take the
// partial-factor range). Bounds written "above" are not part of the range.
constexpr IntervalloFisico kIntervalloCa{"Ca", "Ca", 6.0, 10.0, ""};
// Same limits as the Delta test in ConfermaForm2 and as the caption of Label1(1); the three have
// to be changed together.
constexpr IntervalloFisico kIntervalloDelta{"Delta", "Delta", 5.0, 10.0, ""};
// Expressed in percent, as the box shows it: the 50 here is the 0.5 at which ConfermaForm2 cuts
// the stored fraction.
constexpr IntervalloFisico kIntervalloSpintaPassiva{"spinta passiva", "passive earth pressure", 0.0, 50.0, "%"};
// One range for both Alfa boxes, equal to the one printed in their captions.
constexpr IntervalloFisico kIntervalloAlfa{"Alfa", "Alfa", 2.0, 5.0, ""};
constexpr IntervalloFisico kIntervalloPercentuale{"percentuale", "percentage", 0.0, 100.0, "%"};
constexpr IntervalloFisico kIntervalloPercentualeSopraZero{"percentuale", "percentage", 0.0, 100.0, "%", false,
                                                           true};
// A depth of a hundred foundation widths lies below any layer of a job.
constexpr IntervalloFisico kIntervalloMoltiplicatoreBase{"moltiplicatore", "multiplier", 0.0, 100.0, ""};
// The largest Winkler constant: a real one stays far below; 0 would leave an
// infinitely rigid ground without springs.
constexpr IntervalloFisico kIntervalloKWinklerMax{"K di Winkler", "Winkler K", 0.0, 100000.0, "", false, true};

// Everything needed to check one box. An empty value, with null pointers, stands for a box without
// a check, so testo has to be tested before intervallo is used.
struct RegolaCasella {
    std::string* testo;
    const IntervalloFisico* intervallo;
    double impostazione;  // as the box shows it
    // The same decimals that CaricaValori uses for this box, so that the setting is formatted
    // alike in both places.
    int decimali;
    std::string didascalia;
};

// The box of `gruppo` and `indice` with its range; testo null for a box that
// has no check (the hidden Text7 boxes, an index out of the group).
RegolaCasella Regola(ControlliForm2& c, GruppoCaselle gruppo, int indice) {
    const auto i = static_cast<std::size_t>(indice);
    const auto d = [](const std::string& controllo) { return DidascaliaForm2(controllo); };
    const std::string n = std::to_string(indice);
    const IntervalloFisico* fattore = &kIntervalloFattoreParziale;
    // Refused before the switch because Text8 is a single box and its case does not look at the
    // index; a negative one would otherwise be accepted there.
    if (indice < 0) return {};
    switch (gruppo) {
        case GruppoCaselle::Text1:
            switch (indice) {
                case 0: return {&c.Text1[0], &kIntervalloCa, Imp.CoeffCa, 0, d("Label1(0)")};
                case 1: return {&c.Text1[1], &kIntervalloDelta, Imp.CoeffDelta, 0, d("Label1(1)")};
                case 2:
                    return {&c.Text1[2], &kIntervalloSpintaPassiva, Imp.FrazioneSpintaPassiva * 100.0f, 0,
                            d("Label1(2)")};
                case 3: return {&c.Text1[3], fattore, Imp.CoeffResistenzaLaterale, 2, d("Label1(4)")};
                default: return {};
            }
        case GruppoCaselle::Text2:
            if (i > 1) return {};
            return {&c.Text2[i], &kIntervalloAlfa, static_cast<double>(i == 0 ? Imp.Alfa1Hansen : Imp.Alfa2Hansen), 0,
                    d("Label2(" + n + ")")};
        case GruppoCaselle::Text3:
            if (i > 1) return {};
            // Multiplied by 100 because the box and its range are in percent while the setting is
            // a fraction: 0.8 is compared as 80.
            return {&c.Text3[i], &kIntervalloPercentuale,
                    (i == 0 ? Imp.RiduzioneBasePlatea : Imp.RiduzioneLunghezzaPlatea) * 100.0f, 0,
                    d("Label3(" + n + ")")};
        case GruppoCaselle::Text4:
            if (i > 5) return {};
            // The array is a temporary, but its pointers lead into Imp and the value is read
            // within the same expression.
            return {&c.Text4[i], fattore, *Tensioni()[i], 2, d("Label4(" + n + ")")};
        case GruppoCaselle::Text5:
            if (i > 5) return {};
            return {&c.Text5[i], fattore, *FattoriM2()[i], 2, d("Label5(" + n + ")")};
        case GruppoCaselle::Text6:
            switch (indice) {
                case 0: return {&c.Text6[0], fattore, Imp.FSCaricoApplicatoWinkler, 2, d("Label6(0)")};
                case 1:
                    return {&c.Text6[1], &kIntervalloPercentuale, Imp.PercStatoTensionaleWinkler * 100.0f, 0,
                            d("Option3(1)")};
                case 2:
                    return {&c.Text6[2], &kIntervalloMoltiplicatoreBase, Imp.MoltiplicatoreBaseWinkler, 2,
                            d("Option3(2)")};
                case 3:
                    return {&c.Text6[3], &kIntervalloPercentualeSopraZero, Imp.PercCaricoNettoCompensata, 0,
                            d("Label6(1)")};
                default: return {};
            }
        case GruppoCaselle::Text8:
            return {&c.Text8, &kIntervalloKWinklerMax, Imp.KWinklerMax, 2, d("Label7")};
        case GruppoCaselle::Text15:
            // The boxes are numbered like their options, 1 and 2; index 0 has no option beside it
            // and gets no check.
            if (indice == 1)
                return {&c.Text15[1], &kIntervalloLunghezzaElemento, Imp.SpessoreDeformabileImposto, 1,
                        d("Option15(1)")};
            if (indice == 2)
                return {&c.Text15[2], &kIntervalloPercentuale, Imp.PercSpessoreDeformabile, 0, d("Option15(2)")};
            return {};
        case GruppoCaselle::Text17:
            if (i > 6) return {};
            // Reads the setting from the set in force, so the value belongs to the same Normativa
            // as the text shown in the grid.
            return {&c.Text17[i], fattore, *FattoriR()[i], 2, DidascaliaFattoreR(indice)};
    }
    return {};
}

}  // namespace

// Replaces the box text with the text the numeric check returns and hands its refusal to the
// caller. Imp is only read here: a value accepted on leaving a box reaches the settings later, in
// ConfermaForm2.
std::string LasciaCasella(ControlliForm2& c, GruppoCaselle gruppo, int indice) {
    const RegolaCasella r = Regola(c, gruppo, indice);
    // A box without a check keeps its text and reports nothing. The test also protects the next
    // call, where both pointers are followed.
    if (r.testo == nullptr) return {};
    const CasellaLasciata esito = LasciaCasellaNumerica(r.didascalia, *r.testo, *r.intervallo, r.impostazione, r.decimali);
    *r.testo = esito.testo;
    return esito.rifiuto;
}

// --- OK, Salva, reloads -----------------------------------------------------------

Long InteroPari(double valore) {
    // NaN and the infinities become 0, since converting them to an integer has no defined result.
    if (!std::isfinite(valore)) return 0;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
    // and 4.
    const double r = std::nearbyint(valore);  // the default rounding: half to even
    // Limits are applied while the value is still a double, because a cast of a number outside the
    // range of the target is undefined. Both limits are exact in a double.
    if (r > 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 without its sign does not fit a 32-bit int.
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<Long>(r);
}

// Commits in stages: the factor check, a reference copy of what the dialog would show, the writing
// of each box, then the comparison that decides whether results are cleared. False means that the
// dialog must stay open, true that the commit is done.
bool ConfermaForm2(ControlliForm2& c, Long cmbSelezionata, const AperturaForm2* apertura) {
    // A factor box that is not a number above 0 (typed and never left): the
    // refusal names it and nothing is committed; the dialog stays open.
    if (const std::string messaggio = FattoreNonValidoForm2(c); !messaggio.empty()) {
        Avviso(messaggio);
        // Placed before the first write to Imp, so a refused factor leaves all the settings as
        // they were.
        return false;
    }
    // With an opening the comparison starts from the job as it stood then, so changes made by a
    // reload in between count too. Without one it starts from the settings just before this
    // commit.
    const IstantaneaSuperficiali prima = apertura != nullptr ? apertura->lavoro : IstantaneaSuperficiali();
    // What the dialog shows for the settings now in force: a box still
    // reading it keeps its setting whole (filling the controls sets a few
    // defaults, already set at the opening; the settings stay as they are).
    ControlliForm2 m;
    {
        // CaricaValori writes into Imp, so the settings are set aside and put back around it.
        // Without this the mere building of the reference would change the job.
        const Impostazioni tenute = Imp;
        CaricaValori(m);
        Imp = tenute;
    }
    // A box shown as a percentage of a fraction.
    const auto percento = [](const std::string& testo, const std::string& mostrato, Single frazione) {
        // A stored 0.333 is shown as "33": with the text untouched the fraction stays 0.333
        // instead of falling to 0.33. A typed "40" is stored as 0.4.
        return testo == mostrato ? frazione : V(testo) / 100.0f;
    };
    // 1, 2: the theories (none selected keeps the setting).
    if (c.Option1 >= 0) Imp.TeoriaPortanza = c.Option1 + 1;
    // No selection is -1, so the test keeps a stored value that matched no button instead of
    // writing 0 over it.
    if (c.Option2 >= 0) Imp.TeoriaRoccia = c.Option2 + 1;
    // 3, 4: Ca and Delta within their ranges.
    const Single ca = ValoreConfermato(c.Text1[0], m.Text1[0], Imp.CoeffCa);
    // Both limits are accepted. Outside them the user is warned and the former Ca stays, but the
    // commit goes on: unlike a bad factor, this does not keep the dialog open.
    if (ca >= 6 && ca <= 10) {
        Imp.CoeffCa = ca;
    } else {
        Avviso(kAvvisoCa);
    }
    const Single delta = ValoreConfermato(c.Text1[1], m.Text1[1], Imp.CoeffDelta);
    // Same treatment as Ca: a Delta of 12 gives a warning, the old value is kept and the remaining
    // boxes are still committed.
    if (delta >= 5 && delta <= 10) {
        Imp.CoeffDelta = delta;
    } else {
        Avviso(kAvvisoDelta);
    }
    // 5: the passive thrust, 0 to 0.5.
    Single passiva = percento(c.Text1[2], m.Text1[2], Imp.FrazioneSpintaPassiva);
    // A negative fraction is raised to 0 without a word, whereas one above the limit is cut with a
    // warning: "60" is read as 0.6 and stored as 0.5.
    if (passiva < 0) passiva = 0;
    if (passiva > 0.5f) {
        Avviso(kAvvisoSpintaPassiva);
        passiva = 0.5f;
        // The box is rewritten to match the value stored, so the text and the setting agree if the
        // dialog stays open at the later angle check.
        c.Text1[2] = "50";
    }
    Imp.FrazioneSpintaPassiva = passiva;
    // 6 to 11.
    Imp.Alfa1Hansen = InteroPari(V(c.Text2[0]));
    // Both Alfa settings are whole numbers, so the text passes through InteroPari: "3.5" is stored
    // as 4 and "2.5" as 2.
    Imp.Alfa2Hansen = InteroPari(V(c.Text2[1]));
    Imp.CoeffResistenzaLaterale = ValoreConfermato(c.Text1[3], m.Text1[3], Imp.CoeffResistenzaLaterale);
    Imp.RiduzioneBasePlatea = percento(c.Text3[0], m.Text3[0], Imp.RiduzioneBasePlatea);
    Imp.RiduzioneLunghezzaPlatea = percento(c.Text3[1], m.Text3[1], Imp.RiduzioneLunghezzaPlatea);
    // An unticked factor is stored as -1, not 0; CaricaValori reads back only 1 as ticked.
    for (std::size_t i = 0; i < 6; ++i) Imp.FattoriAttivi[i] = c.Check1[i] ? 1 : -1;
    const auto t4 = Tensioni();
    const auto t5 = FattoriM2();
    // ValoreConfermato is given the text, the text of the unchanged setting and the setting
    // itself, so a stored 1.2345 is not cut to the two decimals shown when nobody edited the box.
    for (std::size_t i = 0; i < 6; ++i) *t4[i] = ValoreConfermato(c.Text4[i], m.Text4[i], *t4[i]);
    for (std::size_t i = 0; i < 6; ++i) *t5[i] = ValoreConfermato(c.Text5[i], m.Text5[i], *t5[i]);
    // 12 to 16: Winkler.
    if (c.Option3 >= 1) Imp.CriterioProfonditaWinkler = c.Option3;
    Imp.FSCaricoApplicatoWinkler = ValoreConfermato(c.Text6[0], m.Text6[0], Imp.FSCaricoApplicatoWinkler);
    Imp.PercStatoTensionaleWinkler = percento(c.Text6[1], m.Text6[1], Imp.PercStatoTensionaleWinkler);
    Imp.MoltiplicatoreBaseWinkler = ValoreConfermato(c.Text6[2], m.Text6[2], Imp.MoltiplicatoreBaseWinkler);
    Imp.PercCaricoNettoCompensata = ValoreConfermato(c.Text6[3], m.Text6[3], Imp.PercCaricoNettoCompensata);
    // 17 to 21: stresses and settlements.
    if (c.Option13 >= 1) Imp.MetodoTensioni = c.Option13;
    // Here too a group with nothing selected leaves its setting alone.
    if (c.Option15 >= 1) Imp.CriterioSpessoreDeformabile = c.Option15;
    Imp.SpessoreDeformabileImposto = ValoreConfermato(c.Text15[1], m.Text15[1], Imp.SpessoreDeformabileImposto);
    Imp.PercSpessoreDeformabile = ValoreConfermato(c.Text15[2], m.Text15[2], Imp.PercSpessoreDeformabile);
    // Different from the groups around it: anything but the first option, no selection included,
    // is stored as 2.
    Imp.SovrapposizioneBulbi = c.Option16 == 1 ? 1 : 2;
    if (c.Option12 >= 1) Imp.MetodoCedimenti = c.Option12;
    // 22 to 24: the calculation combination; the results the change makes
    // stale are cleared at the end (ConfermaModifica).
    Mod.CmbCalcoloWinkler = cmbSelezionata;
    // Writes to the set that Normativa selects; the factors of the other set keep their values.
    const auto r = FattoriR();
    for (std::size_t i = 0; i < 7; ++i) *r[i] = ValoreConfermato(c.Text17[i], m.Text17[i], *r[i]);
    // 25, 26: the inertial effects and the friction angle at the base.
    Imp.EffettiInerziali = c.Check2 ? 1 : 0;
    // OK settles on the model's Kh in every case. Check3 and the Kh box are not read here, in line
    // with CaricaValori, which leaves that box closed.
    Imp.KhDaModello = 1;
    if (Imp.EffettiInerziali == 1) {
        // The angle is read and checked only with the inertial effects on; with them off the
        // stored angle stays, whatever its box says.
        const Single fi = V(c.Text7[1]);
        if (fi < 0.00001f) {
            Avviso(TestoAngoloAttrito());
            // By now most of the boxes are already in Imp and they stay there. The former values
            // remain in the snapshot of the opening, from which AnnullaForm2 can restore them.
            return false;
        }
        Imp.FiPianoFondazione = InteroPari(fi);
    }
    // 27.
    Imp.KWinklerMax = ValoreConfermato(c.Text8, m.Text8, Imp.KWinklerMax);
    // Nothing touched since the opening: the job stays as it was, the few
    // settings the opening wrote included.
    if (apertura != nullptr && !apertura->ricaricata && cmbSelezionata == apertura->cmbSelezionata &&
        StessiValoriForm2(c, apertura->controlli)) {
        // Putting the snapshot back removes the defaults that the opening wrote over a stored 0,
        // and no result is cleared. After a reload this path is skipped even when the texts are
        // equal, because settings can differ in digits or fields that no box shows.
        AnnullaForm2(*apertura);
        return true;
    }
    // The results computed with the former settings, with one warning.
    ConfermaModifica(FamiglieCambiateSuperficiali(prima), kImpostazioniSuperficiali);
    // The families are worked out from Imp as it is now, so the call above has to come after the
    // last write.
    return true;
}

bool SalvaForm2(ControlliForm2& c, Long cmbSelezionata, const AperturaForm2* apertura) {
    // A stop at the friction-angle check stops the save too: the dialog stays
    // open and no registry value is written.
    if (!ConfermaForm2(c, cmbSelezionata, apertura)) return false;
    // The four values in this order, each attempted; a refused write is told
    // once and the settings stay as confirmed.
    bool scritto = Registro_Par_Super_1("Scrittura");
    // The &= always evaluates its right side, so a failed write does not stop the ones after it;
    // with && they would be skipped. One failure is enough to leave scritto false.
    scritto &= Registro_Par_Super_2("Scrittura");
    scritto &= Registro_Par_Super_3("Scrittura");
    scritto &= Registro_Par_Super_CED("Scrittura");
    AvvisaSeRegistroNonScritto(scritto);
    // True even when the registry refused a value, since the settings themselves were confirmed.
    return true;
}

// False means that the user declined and nothing was touched. After a yes Imp is replaced at once,
// before OK, and only AnnullaForm2 with the snapshot of the opening undoes it.
bool RicaricaForm2(ControlliForm2& c, int indice) {
    if (MostraMessaggio(DomandaRicarica(indice), TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) != Risposta::Si) {
        return false;
    }
    // Set aside before either branch and put back after it, so this one field keeps its present
    // value through both kinds of reload.
    const Single secondo = Imp.RiservatoSuper;
    if (indice == 0) {
        // The key is opened before the four readings and closed after them, also when a value that
        // cannot be converted cuts them short.
        ApriChiaveImpostazioni();
        try {
            Registro_Par_Super_1("Lettura");
            Registro_Par_Super_2("Lettura");
            Registro_Par_Super_3("Lettura");
            Registro_Par_Super_CED("Lettura");
        } catch (const ErroreLetturaImpostazioni&) {
            // A stored value that cannot be converted ends the reading: what
            // was read stays, the rest keeps the current settings.
        }
        ChiudiChiaveImpostazioni();
    } else {
        DefaultSuperficiali();
    }
    // Before CaricaValori, so that the controls are filled from the settings in their final state.
    Imp.RiservatoSuper = secondo;
    // The results stay: OK clears what the reloaded settings make stale,
    // Annulla puts the former settings back (AnnullaForm2).
    CaricaValori(c);
    return true;
}

// --- The edit copy and the results ---------------------------------------------------

IstantaneaSuperficiali::IstantaneaSuperficiali() : imp(Imp), cmbCalcoloWinkler(Mod.CmbCalcoloWinkler) {}

// Puts back the whole of Imp, not just the fields this dialog edits, so any other change made to
// Imp since the snapshot is lost with it. The controls are not refreshed.
void AnnullaForm2(const AperturaForm2& apertura) {
    Imp = apertura.lavoro.imp;
    Mod.CmbCalcoloWinkler = apertura.lavoro.cmbCalcoloWinkler;
}

// Compares the boxes as text, so "3" and "3.0" count as different. The flags and the chosen
// combination are left out; ConfermaForm2 compares the combination on its own.
bool StessiValoriForm2(const ControlliForm2& a, const ControlliForm2& b) {
    const auto valori = [](const ControlliForm2& c) {
        // The tuple holds references, so nothing is copied. Each control that OK commits has to be
        // listed: one left out would look unchanged, and an edit to it alone would be thrown away
        // by the return to the snapshot.
        return std::tie(c.Text1, c.Text2, c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8, c.Text15, c.Text17,
                        c.Option1, c.Option2, c.Option3, c.Option13, c.Option15, c.Option12, c.Option16, c.Check1,
                        c.Check2, c.Check3);
    };
    return valori(a) == valori(b);
}

// Compares the former settings with Imp as it stands at the call and marks the groups of results
// that no longer match. A setting that affects a calculation but is missing from these comparisons
// would leave old results in place.
Famiglie FamiglieCambiateSuperficiali(const IstantaneaSuperficiali& prima) {
    const Impostazioni& a = prima.imp;
    const Impostazioni& b = Imp;
    // The stresses and settlements: the settlement run, and the Winkler run
    // that computes its springs from them. The run overlaps the bulbs for 2
    // only and takes the first settlement method for 1 only: the 0 that the
    // opening turns into 1 and 2 computes the same.
    const auto bulbi = [](Long v) { return v == 2 ? 2 : 1; };
    // Here 0 and 2 both become 2, so the default written at the opening is no change, while going
    // from 0 to 1 is one.
    const auto metodo = [](Long v) { return v == 1 ? 1 : 2; };
    // Floating values are compared exactly. This works because ConfermaForm2 keeps the stored
    // number itself when a box is untouched, instead of reading it back from rounded text.
    const bool cedimenti = a.MetodoTensioni != b.MetodoTensioni || a.PrecisioneIntegrazione != b.PrecisioneIntegrazione ||
                           a.CriterioSpessoreDeformabile != b.CriterioSpessoreDeformabile ||
                           a.SpessoreDeformabileImposto != b.SpessoreDeformabileImposto ||
                           a.PercSpessoreDeformabile != b.PercSpessoreDeformabile ||
                           metodo(a.MetodoCedimenti) != metodo(b.MetodoCedimenti) ||
                           bulbi(a.SovrapposizioneBulbi) != bulbi(b.SovrapposizioneBulbi);
    // The Winkler run's own parameters.
    const bool winkler = a.CriterioProfonditaWinkler != b.CriterioProfonditaWinkler ||
                         a.PercStatoTensionaleWinkler != b.PercStatoTensionaleWinkler ||
                         a.MoltiplicatoreBaseWinkler != b.MoltiplicatoreBaseWinkler ||
                         a.FSCaricoApplicatoWinkler != b.FSCaricoApplicatoWinkler ||
                         a.PercCaricoNettoCompensata != b.PercCaricoNettoCompensata || a.KWinklerMax != b.KWinklerMax;
    // The bearing capacity: the theories, coefficients and factors, both sets
    // of R factors and the inertial effects; the Winkler run computes the
    // applied load from it.
    const auto fattori = [](const Impostazioni& i) {
        // The tuple refers to the fields of the argument, and both arguments outlive the
        // comparison. The R factors of both sets are listed, so the result does not depend on
        // which one Normativa selects now.
        return std::tie(i.FcStatico, i.FqStatico, i.FgStatico, i.FcSismico, i.FqSismico, i.FgSismico, i.M2TanFiStatico,
                        i.M2CStatico, i.M2CuStatico, i.M2TanFiSismico, i.M2CSismico, i.M2CuSismico, i.R1Portanza,
                        i.R2Portanza, i.R3Portanza, i.R3PortanzaBis, i.R1Scorrimento, i.R2Scorrimento, i.R3Scorrimento,
                        i.R1PortanzaN2, i.R2PortanzaN2, i.R3PortanzaN2, i.R1ScorrimentoN2, i.R2ScorrimentoN2,
                        i.R3PortanzaBisN2, i.R3ScorrimentoN2);
    };
    const auto portanza = [](const Impostazioni& i) {
        // ConfermaForm2 does not write the last three fields, but the comparison runs from the
        // opening and so also covers what a reload may have put into Imp.
        return std::tie(i.TeoriaPortanza, i.TeoriaRoccia, i.FattoriAttivi, i.Alfa1Hansen, i.Alfa2Hansen,
                        i.RiduzioneBasePlatea, i.RiduzioneLunghezzaPlatea, i.CoeffCa, i.CoeffDelta,
                        i.FrazioneSpintaPassiva, i.CoeffResistenzaLaterale, i.EffettiInerziali, i.KhDaModello,
                        i.FiPianoFondazione, i.ClasseDuttilita, i.FattoreZc, i.FattoreZq);
    };
    // The user's Kh counts while the model's is not in use.
    const bool kh = a.KhUtente != b.KhUtente && (a.KhDaModello != 1 || b.KhDaModello != 1);
    // A new KhUtente alone does not count when KhDaModello is 1 before and after, as then neither
    // calculation used it. If it differs from 1 on either side, the change counts.
    const bool capacita = fattori(a) != fattori(b) || portanza(a) != portanza(b) || kh;
    // The calculation combination of launch mode 4: both Winkler runs.
    const bool combinazione = Mod.ModoInterazione == 4 && prima.cmbCalcoloWinkler != Mod.CmbCalcoloWinkler;
    // The Winkler results depend on the other two groups, so they are marked with them. A new Fc
    // factor marks bearing and Winkler but not settlements; a new stress method marks settlements
    // and Winkler; a new combination in mode 4 marks the two Winkler families only.
    return Famiglie{}
        .con(Famiglia::PortanzaSup, capacita)
        .con(Famiglia::CedimentiSup, cedimenti)
        .con(Famiglia::WinklerSup, capacita || cedimenti || winkler || combinazione)
        .con(Famiglia::WinklerPali, combinazione);
}

}  // namespace vantora::ui
