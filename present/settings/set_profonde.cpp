/*
 * Turns the stored pile-calculation settings into the texts and option indexes a window shows, and
 * takes them back with range checks. ControlliDaImpostazioni fills a ControlliProfonde from the
 * global Imp, the Lascia functions judge a box when the user leaves it, and ConfermaProfonde
 * checks the factors, commits to Imp and cancels results whose inputs changed. A reload works on a
 * copy of the settings, which reaches Imp at confirmation. The code shares the globals Imp and
 * Mod, so the snapshot must precede the commit, and Mod.Normativa must stay the same between
 * filling the grids and confirming them.
 */
#include "present/settings/set_profonde.h"

#include "core/physical_ranges.h"
#include "core/setting_factors.h"

#include <stdexcept>
#include <utility>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/physical_ranges.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/registry.h"
#include "core/settings.h"
#include "piles/capacity/tip_factors.h"
#include "present/settings/avviso_registro.h"
#include "present/settings/casella_lasciata.h"
#include "present/settings/modifica_lavoro.h"

namespace vantora::ui {

namespace {

// These option texts serve both the pile frame (Option1) and the micropile frame (Option2), so an
// edit here changes the two together.
const char* const kTestoOpzione1 = "Portanza di punta e laterale";
const char* const kTestoOpzione2 = "Solo portanza di punta";
const char* const kTestoOpzione3 = "Solo portanza laterale";
const char* const kInglese1 = "Tip and shaft resistance";
const char* const kInglese2 = "Only tip resistance";
const char* const kInglese3 = "Only shaft resistance";
// Shared by Label1 (axial) and Label5 (transverse). Since the label cannot tell the two boxes
// apart, messages name them through NomeCorrelazione instead.
const char* const kCorrelazione =
    "Fattore di correlazione in relazione al numero di indagini [xsi3-xsi4]  (da 1.21 a 1.7)";

// Display row of Text7 and Text8 -> table row (0-based).
constexpr std::array<int, 6> kRigaTabella = {0, 3, 1, 4, 2, 5};
// Display column -> table column (0-based): the bulb comes before the shaft.
constexpr std::array<int, 6> kColonnaTabella = {0, 2, 1, 3, 4, 5};

// Gives -1 for a value outside primo..ultimo, so a setting outside its coding selects no option.
// Opzione skips a negative index at confirmation, so such a setting stays as stored unless the
// user picks an option. Example: Indice(7, 1, 6) gives -1, Indice(6, 1, 6) gives 6.
int Indice(int valore, int primo, int ultimo) { return valore >= primo && valore <= ultimo ? valore : -1; }

// The number of decimals must agree wherever the same box is formatted. ConfermaProfonde compares
// the box with the setting formatted anew, and a box written with other decimals would look edited
// although nobody touched it.
std::string Formato(double valore, int decimali) { return FormattaNumero(valore, decimali); }

}  // namespace

// Keyed by control name, with the Italian text first and the English second; a null English text
// means that the Italian one serves both languages. The names are also built at run time, as in
// "Label6(" plus a number, so renaming a key here leaves the grid messages without their label.
const std::vector<DidascaliaProfonde>& DidascalieProfonde() {
    // Built at the first call and kept until the program ends, so references to it and to its rows
    // stay valid.
    static const std::vector<DidascaliaProfonde> tabella = {
        {"Frm_SetProfonde", "Impostazioni calcolo fondazioni su pali", "Deep foundations setting"},
        {"Command2(0)", "Impostazioni Utente", "Load user setting"},
        {"Command2(1)", "Impostazioni Default", "Load default setting"},
        {"Command1(0)", "OK", "OK"},
        {"Command1(1)", "Salva", "Save"},
        {"Command1(2)", "Annulla", "Cancel"},
        {"SSTab1(0)", "Portanza Verticale e Coefficienti Sicur.", "Capacity"},
        {"SSTab1(1)", "Cedimenti e costanti di Winkler", "Shaft resistance, settlement and Winkler constant"},
        {"SSTab1(2)", "Portanza Orizzontale", nullptr},
        // Tab 0.
        {"Frame1", "Opzioni per il calcolo della portanza verticale nei pali", "Pile capacity in compression"},
        {"Option1(1)", kTestoOpzione1, kInglese1},
        {"Option1(2)", kTestoOpzione2, kInglese2},
        {"Option1(3)", kTestoOpzione3, kInglese3},
        {"Frame2", "Opzioni per il calcolo della portanza verticale nei micropali", "Micropile capacity in compression"},
        {"Option2(1)", kTestoOpzione1, kInglese1},
        {"Option2(2)", kTestoOpzione2, kInglese2},
        {"Option2(3)", kTestoOpzione3, kInglese3},
        {"Frame3", "Metodi e parametri di calcolo della portanza verticale alla punta",
         "Theory for tip capacity calcolations"},
        {"Frame4", "Terreni sciolti", "Melted soils"},
        {"Option4(1)", "Meyerhof", nullptr},
        {"Option4(2)", "Hansen", nullptr},
        {"Option4(3)", "Zeevaert", nullptr},
        {"Option4(4)", "Berezantzev", nullptr},
        {"Option4(5)", "Vesic", nullptr},
        {"Option4(6)", "Janbu", nullptr},
        {"Frame5", "Roccia", "Rocks"},
        {"Option5(1)", "Terzaghi", nullptr},
        {"Option5(2)", "Zienkiewicz", nullptr},
        {"Check1(0)", "Riduzione di Kiscida per pali battuti o trivellati", "Kiscida reduction"},
        {"Check1(1)", "Riduzione della Sigm.Lit. metodo Vesic", "Lithostatic tension reduction (Vesic)"},
        {"Frame6", "Resistenze di pali soggetti a carichi assiali (NTC 2018 - 6.4.3.1.1)",
         "Piles subject to axial loads - Correlation factor"},
        {"Label1", kCorrelazione, "C.F. in relation to the number of investigations (value between 1.21 and 1.7)"},
        // Factor grids.
        {"Frame20", "Coefficienti di Sicurezza per SLE (T.A.) - Coefficienti Resistenza SLU",
         "Allowable Stresses and SLE partial factor"},
        {"Label6(0)", "Sic. punta", "Tip"},
        {"Label6(1)", "Sic. fusto", "Shaft"},
        {"Label6(2)", "Sic. bulbo", "Bulbe"},
        {"Label6(3)", "Sic. Traz.", "Traction"},
        {"Label6(4)", "Sic. Trasv.", "Trasv. load"},
        {"Label6(5)", "Sic. Car. Crit.", "Critical load"},
        {"Label6(11)", "Cond. statiche", "Static"},
        {"Label6(12)", "Cond. sismiche", "Seismic"},
        {"SSTab2(0)", "Coeff. resistenza SLU per pali infissi", "Driven piles ULS partial factor"},
        {"SSTab2(1)", "Coeff. resistenza SLU per pali trivellati", "Bored piles ULS partial factor"},
        {"Label6(6)", "Base (punta)", "Tip"},
        {"Label6(9)", "Base (bulbo)", "Bulbe"},
        {"Label6(10)", "Laterale compr.", "Shaft (compr.)"},
        {"Label6(13)", "Laterale traz.", "Shaft in tens."},
        {"Label6(14)", "Carichi trasversali", "Trasv. load"},
        {"Label6(15)", "Carichi critici", "Critical load"},
        {"Label6(28)", "Base (punta)", "Tip"},
        {"Label6(27)", "Base (bulbo)", "Bulbe"},
        {"Label6(26)", "Laterale compr.", "Shaft (compr.)"},
        {"Label6(25)", "Laterale traz.", "Shaft in tens."},
        {"Label6(24)", "Carichi trasversali", "Trasv. load"},
        {"Label6(23)", "Carichi critici", "Critical load"},
        {"Label6(16)", "Cond. stat. R1", "R1 static"},
        {"Label6(17)", "Cond. sism. R1", "R1 seismic"},
        {"Label6(18)", "Cond. stat. R2", "R2 static"},
        {"Label6(19)", "Cond. sism. R2", "R2 seismic"},
        {"Label6(20)", "Cond. stat. R3", "R3 static"},
        {"Label6(21)", "Cond. sism. R3", "R3 seismic"},
        {"Label6(22)", "Cond. stat. R1", "R1 static"},
        {"Label6(29)", "Cond. sism. R1", "R1 seismic"},
        {"Label6(30)", "Cond. stat. R2", "R2 static"},
        {"Label6(31)", "Cond. sism. R2", "R2 seismic"},
        {"Label6(32)", "Cond. stat. R3", "R3 static"},
        {"Label6(33)", "Cond. sism. R3", "R3 seismic"},
        // Tab 1.
        {"Frame23", "Portanza laterale, calcolo del coefficiente di spinta orizzontale",
         "Shaft resistance, calculation of the horizontal thrust coefficient Ks"},
        {"Option3(0)",
         "per pali trivellati Ks = Ko, per pali infissi  Ks compreso tra Kp in sommit\xC3\xA0 e Ko alla punta ",
         "For bored piles Ks = Ko, for driven piles Ks between Kp at the top and Ko at the tip"},
        {"Option3(1)", " Ks = a Ko   con  a = ", "Ks = A Ko      with A ="},
        {"Label2(0)", "per pali trivellati  (valori compresi tra 2/3 e 1)", "for bored piles (value between 2/3 and 1)"},
        {"Label2(1)",
         "per pali infissii  (valori compresi tra 3/4, per compattazione del terreno trascurabile, fino a 2 per "
         "compattazioni significative )",
         "for driven piles (value variable 3/4 to negligible soil compaction, up to 2, in the case of significant "
         "compaction)"},
        {"Check2", "Usa coefficiente delta non da terreno", nullptr},
        {"Frame17", "Parametri per costante elastica di Winkler Verticale \"Kv\"",
         "Parameters for Winkler vertical constant - Kv"},
        {"Label17(0)", "Fatt. sicur. Carico Limite Verticale alla Punta per la determinazione della Portata Max",
         "Vertical ultimate load reduction factor at the tip of the pole"},
        {"Label17(1)", "Fatt. sicur. Carico Limite Verticale per Attrito per la determinazione della Portata Max",
         "Vertical ultimate load reduction factor for lateral friction"},
        {"Option17(1)", "Percentuale stato tensionale (%)", "Percentage of tension (%)"},
        {"Option17(2)", "Quota imposta dello strato (cm)", "Layer size quota (cm)"},
        {"Label8", "Cmb di calcolo", nullptr},
        {"Frame18", "Parametri per costante elastica di Winkler Orizzontale \"Ko\"",
         "Parameters for Winkler horizontal constant - Ko"},
        {"Option18(1)", "Metodo di calcolo di Chiarugi-Maia", "Chiarugi-Maia theory"},
        {"Option18(2)", "Metodo di calcolo di Vesic", "Vesic theory"},
        {"Frame22", "Modalit\xC3\xA0 di interferenza dei bulbi tensionali nel calcolo delle tensioni verticali",
         "Bulbs interference mode in the calculation of vertical strain"},
        {"Option22(1)", "Considera sempre la sovrapposizione tra tutti i pali",
         "Always consider the overlap between all piles"},
        {"Option22(2)", "Interferenza solo tra i bulbi della palificata di appartenenza",
         "Interference only between bulbs belonging to the piles"},
        {"Frame19", "Parametri di calcolo delle tensioni verticali per la determinazione dei cedimenti verticali",
         nullptr},
        {"Frame21", "Spessore deformabile da considerare ai fini del calcolo delle tensioni e dei cedimenti", nullptr},
        {"Option21(1)", "Spessore strato deformabile come da percentuale dello stato tensionale     (%)", nullptr},
        {"Option21(2)",
         "Spessore strato deformabile come da quota imposta                                  (cm)", nullptr},
        // Tab 2: Italian only.
        {"Frame7", "Criterio di Analisi", nullptr},
        {"Check3", "Ipotesi di palo Corto", nullptr},
        {"Check4", "Ipotesi di palo Intermedio (*)", nullptr},
        {"Check5", "Ipotesi di palo Lungo", nullptr},
        {"Label3", "Coefficiente amplificativo CU :", nullptr},
        {"Label4", "Coefficiente amplificativo Tens. Passiva :", nullptr},
        {"Label7", "(*) utilizzato solo per i pali con rotazione in testa impedita", nullptr},
        {"Frame8", "Opzioni Avanzate", nullptr},
        {"Check8", "Usa metodo approssimato per meccanismi di rotazione rigida globale", nullptr},
        {"Check7", "Considera coesione drenata nella tensione passiva", nullptr},
        {"Check6", "Considera presenza di vincoli rigidi al piedi e svincoli in testa", nullptr},
        {"Check9", "Escludi eccentricit\xC3\xA0 nei pali con rotazione libera in testa", nullptr},
        {"Check10", "Usa Momento Ultimo per flessione semplice", nullptr},
        {"Check11", "Esegui controllo di ammissibilit\xC3\xA0 plastica (Med<Mrd)", nullptr},
        {"Option6(0)", "Usa Resistenza Trasversale Minima", nullptr},
        {"Option6(1)", "Usa Gerarchia delle Ipotesi di calcolo", nullptr},
        {"Frame9", "Resistenze di pali soggetti a carichi trasversali (NTC 2018 - 6.4.3.1.1)", nullptr},
        {"Label5", kCorrelazione, nullptr},
    };
    return tabella;
}

// Scans the table from the top and takes the first row with that name, so a duplicate key further
// down would have no effect.
std::string DidascaliaProfondeDi(const std::string& controllo, bool inglese) {
    // In English a row without an English text falls back to the Italian one, so "Check2" gives
    // its Italian caption in both languages.
    for (const DidascaliaProfonde& d : DidascalieProfonde())
        if (controllo == d.controllo) return inglese && d.inglese != nullptr ? d.inglese : d.italiano;
    // An unknown name gives an empty text, not an error; a mistyped key therefore shows up as a
    // message with a missing label.
    return {};
}

// --- Factor grids -----------------------------------------------------------

CellaProfonde CellaGrigliaProfonde(GrigliaProfonde griglia, int indice, Integer normativa) {
    // Text6 has 2 rows of 6 boxes. Its row stays 0-based while its column is 1-based, and the code
    // in normativa plays no part, which is why callers may pass 0. Index 7 gives row 1, column 2.
    if (griglia == GrigliaProfonde::Text6) {
        if (indice < 0 || indice > 11) throw std::out_of_range("Text6: indice fuori dai limiti");
        return {0, indice / 6, indice % 6 + 1};
    }
    // Text7 and Text8 have 6 rows of 6 boxes. An index outside 0..35 would reach past the two
    // mapping arrays below, so it throws before they are used.
    if (indice < 0 || indice > 35) throw std::out_of_range("Text7/Text8: indice fuori dai limiti");
    const int riga = indice / 6;
    const int colonna = indice % 6;
    // Text7 (driven piles) uses table 1 and Text8 (bored piles) table 2. Under code 2 the first
    // four columns move to tables 3 and 4, while the transverse and critical-load columns stay in
    // 1 and 2 under every code.
    int tabella = griglia == GrigliaProfonde::Text7 ? 1 : 2;
    if (normativa == 2 && colonna <= 3) tabella += 2;
    // Both coordinates become 1-based here. Text7 index 8 is display row 1, column 2, so it gives
    // table row 3 + 1 = 4 and column 1 + 1 = 2; the table is 3 under code 2 and 1 otherwise.
    return {tabella, kRigaTabella[static_cast<std::size_t>(riga)] + 1,
            kColonnaTabella[static_cast<std::size_t>(colonna)] + 1};
}

// Returns a reference into the settings in force, so assigning to it changes Imp directly. The
// cell must come from CellaGrigliaProfonde for the same grid, because the row is 0-based for Text6
// and 1-based for the other two; at() throws on a coordinate outside the table.
Single& ValoreCellaProfonde(const CellaProfonde& cella, GrigliaProfonde griglia) {
    if (griglia == GrigliaProfonde::Text6)
        return Imp.SicurezzaPaliTA.at(static_cast<std::size_t>(cella.riga)).at(static_cast<std::size_t>(cella.colonna));
    return Imp.CoeffResistenzaPali.at(static_cast<std::size_t>(cella.tabella))
        .at(static_cast<std::size_t>(cella.riga))
        .at(static_cast<std::size_t>(cella.colonna));
}

// Works on display positions, not on table cells, so column 5 here is the critical load that
// CellaGrigliaProfonde calls column 6. The index is not checked, so the caller must keep it inside
// the grid.
StatoCasellaProfonde StatoGrigliaProfonde(GrigliaProfonde griglia, int indice, Integer normativa) {
    const int riga = indice / 6;
    const int colonna = indice % 6;
    if (griglia == GrigliaProfonde::Text6)
        return colonna == 5 ? StatoCasellaProfonde{false, SfondoCasella::Grigio} : StatoCasellaProfonde{};
    // Filling under any code but 2 turns columns 0 to 4 into enabled boxes on
    // white; no code disables a box again.
    if (normativa != 2 && colonna <= 4) return {true, SfondoCasella::Bianco};
    // From here on the code is 2 or the column is the last one. Under code 2 the transverse load
    // keeps a usual box in the first row alone: index 4 gets the default state, index 10 (row 1,
    // column 4) does not.
    if (colonna <= 3 || (colonna == 4 && riga == 0)) return {};
    // A transverse box that is switched off keeps the normal background in Text8 but turns grey in
    // Text7. The critical-load column is disabled and grey in both grids, whatever the code.
    if (colonna == 4 && griglia == GrigliaProfonde::Text8) return {false, SfondoCasella::Normale};
    return {false, SfondoCasella::Grigio};
}

// --- Controls as values -------------------------------------------------

ControlliProfonde ControlliDaImpostazioni() {
    // Reads the settings in force and changes none of them. ConfermaProfonde calls it again after
    // a reload to learn what an untouched window would show, so it must give the same texts for
    // the same settings.
    ControlliProfonde c;
    // The option indexes keep the numbering of the settings, starting from 1 here. Of the indexes
    // read through Indice, MetodoKs alone starts from 0.
    c.Option1 = Indice(Imp.OpzioneAssialePali, 1, 3);
    c.Option2 = Indice(Imp.OpzioneAssialeMicropali, 1, 3);
    c.Option4 = Indice(Imp.MetodoPuntaPali, 1, 6);
    c.Option5 = Indice(Imp.TeoriaRocciaPali, 1, 2);
    c.Check1[0] = Imp.RiduzioneKishida != 0;
    c.Check1[1] = Imp.RiduzioneVesic != 0;
    for (int i = 0; i < 12; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.Text6[k] = Formato(ValoreCellaProfonde(CellaGrigliaProfonde(GrigliaProfonde::Text6, i, 0),
                                                 GrigliaProfonde::Text6),
                             2);
    }
    for (int i = 0; i < 36; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Both grids are filled from the same index, and the cell depends on the building code in
        // Mod.Normativa. The same code must be in force when ConfermaProfonde writes the boxes
        // back, or a text would land in a table other than the one it was read from.
        for (GrigliaProfonde g : {GrigliaProfonde::Text7, GrigliaProfonde::Text8}) {
            const std::string testo =
                Formato(ValoreCellaProfonde(CellaGrigliaProfonde(g, i, Mod.Normativa), g), 2);
            (g == GrigliaProfonde::Text7 ? c.Text7 : c.Text8)[k] = testo;
        }
    }
    c.Text17[0] = Formato(Imp.FSPuntaWinklerPali, 2);
    c.Text17[1] = Formato(Imp.FSLateraleWinklerPali, 2);
    c.Option17 = Indice(Imp.CriterioProfonditaWinklerPali, 1, 2);
    // Shown without decimals, so a stored 12.5 cannot be read back from the box. ConfermaProfonde
    // therefore keeps the stored value when the text is unchanged.
    c.Text17[2] = Formato(Imp.PercStatoTensionaleWinklerPali, 0);
    c.Text17[3] = Formato(Imp.ProfonditaImpostaWinklerPali, 1);
    c.Option18 = Indice(Imp.MetodoKoPali, 1, 2);
    c.Option21 = Indice(Imp.CriterioSpessoreDeformabilePali, 1, 2);
    // Text21 is used from index 1, in step with Option21(1) for the percentage and Option21(2) for
    // the imposed thickness.
    c.Text21[1] = Formato(Imp.PercSpessoreDeformabilePali, 0);
    c.Text21[2] = Formato(Imp.SpessoreDeformabileImpostoPali, 1);
    c.Option22 = Indice(Imp.SovrapposizioneBulbiPali, 1, 2);
    c.Text1 = Formato(Imp.FattoreCorrelazioneAssiale, 2);
    c.Text2[0] = Formato(Imp.CoeffAKsTrivellati, 2);
    c.Text2[1] = Formato(Imp.CoeffAKsInfissi, 2);
    c.Option3 = Indice(Imp.MetodoKs, 0, 1);
    c.Check[11] = Imp.ControlloPlastico != 0;
    c.Check[3] = Imp.IpotesiPaloCorto != 0;
    c.Check[4] = Imp.IpotesiPaloIntermedio != 0;
    c.Check[5] = Imp.IpotesiPaloLungo != 0;
    // Outside its coding the designed Option6(0) stays selected.
    c.Option6 = Imp.GerarchiaIpotesi == 1 ? 1 : 0;
    // The tick is not stored by itself: a positive DeltaPaliImposto means ticked, and zero or a
    // negative value means that delta comes from the soil.
    c.Check2 = DeltaUtenteAttivo();
    c.Text3 = TestoDeltaUtente();
    // The raw value travels beside the text because Text3 shows 20 when no user delta is set. With
    // a stored -1 the box reads as 20, but confirming still writes -1 back.
    c.DeltaUtente = Imp.DeltaPaliImposto;
    c.Text4 = Formato(Imp.CoeffCuBroms, 2);
    c.Text5 = Formato(Imp.CoeffPassivaBroms, 2);
    c.Check[6] = Imp.VincoliRigidiPiede != 0;
    c.Check[7] = Imp.CoesioneDrenataPassiva != 0;
    c.Check[8] = Imp.MetodoRotazioneRigida != 0;
    c.Check[9] = Imp.EscludiEccentricita != 0;
    c.Check[10] = Imp.MomentoUltimoFlessione != 0;
    c.Text9 = Formato(Imp.FattoreCorrelazioneTrasversale, 2);
    return c;
}

// Limits the factor a of Ks = a Ko and tells the caller through the returned text. An empty text
// means the value was in range and corretto equals valore; otherwise corretto is the bound that
// was passed. For bored piles 0.5 gives 0.66 with the minimum message and 1.2 gives 1 with the
// maximum message.
std::string CorrezioneKs(Single valore, bool infissi, Single& corretto) {
    // The bounds are Single like the value, so an entry of 0.66 held as a Single compares equal to
    // the minimum and is not reported. The figures are repeated in the message texts below and in
    // the kIntervalloKs ranges, so a change must reach all of them.
    const Single minimo = infissi ? 0.75f : 0.66f;
    const Single massimo = infissi ? 2.0f : 1.0f;
    const bool inglese = Mod.LinguaInglese != 0;
    // Set before the tests so that the output holds a usable value on every path, also when no
    // message is returned.
    corretto = valore;
    if (valore < minimo) {
        corretto = minimo;
        if (inglese)
            return std::string("Minimum coefficient value for calculating Ks for ") +
                   (infissi ? "driven piles = 0.75" : "bored piles = 0.66");
        return std::string("Valore minimo del coefficiente per il calcolo di Ks per ") +
               (infissi ? "pali infissi = 0.75" : "pali trivellati = 0.66");
    }
    if (valore > massimo) {
        corretto = massimo;
        if (inglese)
            return std::string("Maximum coefficient value for calculating Ks for ") +
                   (infissi ? "driven piles = 2" : "bored piles = 1");
        return std::string("Valore massimo del coefficiente per il calcolo di Ks per ") +
               (infissi ? "pali infissi = 2" : "pali trivellati = 1");
    }
    return {};
}

namespace {

// The inverse of the "!= 0" tests in ControlliDaImpostazioni. A stored value other than 0 and 1
// shows as ticked and becomes 1 at confirmation.
Integer Spunta(bool b) { return b ? 1 : 0; }

template <typename T>
void Opzione(int indice, T& impostazione) {
    // A negative index means that no option was selected, so the setting keeps its value. Index 0
    // is a valid choice for Option3, which is why the test is not "greater than 0".
    if (indice >= 0) impostazione = static_cast<T>(indice);
}

}  // namespace

namespace {

// The caption of a grid box in messages: the grid (the tab of Text7 and
// Text8), the row label and the column header, in the language in use.
std::string DidascaliaCasellaGriglia(GrigliaProfonde griglia, int indice) {
    // The index must be valid for the grid, since it picks entries from the label arrays below
    // without a check. Text6 index 7 gives "Seismic, Shaft" in English.
    const bool en = Mod.LinguaInglese != 0;
    const auto d = [en](const std::string& controllo) { return DidascaliaProfondeDi(controllo, en); };
    const int riga = indice / 6;
    const int colonna = indice % 6;
    if (griglia == GrigliaProfonde::Text6)
        return d(riga == 0 ? "Label6(11)" : "Label6(12)") + ", " + d("Label6(" + std::to_string(colonna) + ")");
    // Numbers of the Label6 captions in display order, not in table order. In Text8 the columns
    // count downwards and the rows jump from 22 to 29, so neither can be computed from the index.
    // Text7 index 8 uses row label 17 and column label 10: "R1 seismic, Shaft (compr.)".
    static constexpr int kColonne7[] = {6, 9, 10, 13, 14, 15};
    static constexpr int kColonne8[] = {28, 27, 26, 25, 24, 23};
    static constexpr int kRighe7[] = {16, 17, 18, 19, 20, 21};
    static constexpr int kRighe8[] = {22, 29, 30, 31, 32, 33};
    const bool infissi = griglia == GrigliaProfonde::Text7;
    return d(infissi ? "SSTab2(0)" : "SSTab2(1)") + ": " +
           d("Label6(" + std::to_string((infissi ? kRighe7 : kRighe8)[riga]) + ")") + ", " +
           d("Label6(" + std::to_string((infissi ? kColonne7 : kColonne8)[colonna]) + ")");
}

}  // namespace

namespace {

// The name of a correlation factor in messages: the two boxes share their
// label, so the factor's own name tells them apart.
std::string NomeCorrelazione(bool trasversale) {
    // The pointer from FattoreDaCodice is dereferenced without a test, so both codes written here
    // must exist in the table of factors. Renaming one there means renaming it here too.
    return NomeFattore(
        *FattoreDaCodice(trasversale ? "FattoreCorrelazioneTrasversale" : "FattoreCorrelazioneAssiale"));
}

}  // namespace

// Collects one message for each refused factor box and changes no setting. Percentages, lengths,
// Ks and Broms coefficients and delta are not examined here: they are judged when the user leaves
// their box, and ConfermaProfonde also limits Ks.
std::vector<std::string> FattoriNonValidiProfonde(const ControlliProfonde& c) {
    const bool en = Mod.LinguaInglese != 0;
    // Receives the number read from each text and is not used afterwards; what counts here is
    // whether the text was accepted.
    double v = 0;
    std::vector<std::string> rifiuti;
    const auto griglia = [&](GrigliaProfonde g, const auto& testi) {
        for (int i = 0; i < static_cast<int>(testi.size()); ++i) {
            // The critical-load column is carried, never divided by.
            if (CellaGrigliaProfonde(g, i, Mod.Normativa).colonna == 6) continue;
            const std::string& t = testi[static_cast<std::size_t>(i)];
            // The 2 is the number of decimals these boxes are shown with, so it must follow the
            // formatting in ControlliDaImpostazioni.
            if (!TestoNelIntervalloMostrato(t, kIntervalloFattoreParziale, 2, v))
                rifiuti.push_back(CampoNonValido(DidascaliaCasellaGriglia(g, i), t, kIntervalloFattoreParziale));
        }
    };
    // The order decides which refusal comes first, and the first is the one shown at confirmation:
    // driven piles, then bored piles, then the safety factors, then the single boxes listed below.
    griglia(GrigliaProfonde::Text7, c.Text7);
    griglia(GrigliaProfonde::Text8, c.Text8);
    griglia(GrigliaProfonde::Text6, c.Text6);
    struct Singola {
        const std::string* testo;
        const char* etichetta;
        const IntervalloFisico* intervallo;
    } singole[] = {
        {&c.Text17[0], "Label17(0)", &kIntervalloFattoreParziale},
        {&c.Text17[1], "Label17(1)", &kIntervalloFattoreParziale},
        {&c.Text9, nullptr, &kIntervalloFattoreCorrelazione},
        {&c.Text1, nullptr, &kIntervalloFattoreCorrelazione},
    };
    for (const Singola& f : singole) {
        // A null label marks a correlation factor. The address of the text then tells Text9
        // (transverse) from Text1 (axial), so the entries must keep pointing at the members of c
        // and not at copies.
        if (TestoNelIntervalloMostrato(*f.testo, *f.intervallo, 2, v)) continue;
        // The two correlation boxes share their label: named by their factor.
        const std::string nome =
            f.etichetta != nullptr ? DidascaliaProfondeDi(f.etichetta, en) : NomeCorrelazione(f.testo == &c.Text9);
        rifiuti.push_back(CampoNonValido(nome, *f.testo, *f.intervallo));
    }
    return rifiuti;
}

// The first refusal alone, for a message that names one box to correct. An empty text means that
// the factors passed, which is the condition ConfermaProfonde needs before it commits.
std::string FattoreNonValidoProfonde(const ControlliProfonde& c) {
    const std::vector<std::string> rifiuti = FattoriNonValidiProfonde(c);
    return rifiuti.empty() ? std::string() : rifiuti.front();
}

// Reports the refused factors together, unlike the confirmation, which stops at the first one. It
// only warns: the controls and the settings stay as they are, and no message appears when the text
// is empty.
void AvvisaFattoriMemorizzatiProfonde(const ControlliProfonde& c) {
    if (const std::string avviso = TestoFattoriMemorizzati(FattoriNonValidiProfonde(c)); !avviso.empty())
        MostraMessaggio(avviso, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
}

namespace {

// The ranges of the boxes that are not partial factors. Bounds written
// "above" are not part of the range.
constexpr IntervalloFisico kIntervalloKsTrivellati{"coefficiente a", "coefficient a", 0.66, 1.0, ""};
// Driven piles may go up to 2 and down to 0.75; the bounds are the ones CorrezioneKs applies again
// at confirmation.
constexpr IntervalloFisico kIntervalloKsInfissi{"coefficiente a", "coefficient a", 0.75, 2.0, ""};
// The Broms coefficients multiply Cu (9 in the theory) and the passive
// pressure (3): 100 is far beyond either.
constexpr IntervalloFisico kIntervalloBroms{"coefficiente amplificativo", "amplification coefficient", 0.0, 100.0, "",
                                            false, true};
constexpr IntervalloFisico kIntervalloPercentuale{"percentuale", "percentage", 0.0, 100.0, "%"};

// A box left by the user (present/settings/casella_lasciata.h): the text it
// shows afterwards; a refusal is shown at once.
std::string Lascia(const std::string& didascalia, const std::string& testo, const IntervalloFisico& intervallo,
                   double impostazione, int decimali) {
    // The verdict comes back as a value and the refusal is shown here, so the callers only have to
    // put the returned text into the box.
    const CasellaLasciata esito = LasciaCasellaNumerica(didascalia, testo, intervallo, impostazione, decimali);
    MostraRifiuto(esito.rifiuto);
    return esito.testo;
}

}  // namespace

// Run when the user leaves a grid box. It returns the text to show and writes no setting; the
// value reaches Imp through ConfermaProfonde.
std::string LasciaGrigliaProfonde(GrigliaProfonde griglia, int indice, const std::string& testo) {
    const int massimo = griglia == GrigliaProfonde::Text6 ? 12 : 36;
    // An index outside the grid is answered with the reformatted text. The test must come before
    // CellaGrigliaProfonde, which throws on such an index.
    if (indice < 0 || indice >= massimo) return Formato(ValoreCasella(testo), 2);
    const CellaProfonde cella = CellaGrigliaProfonde(griglia, indice, griglia == GrigliaProfonde::Text6 ? 0 : Mod.Normativa);
    // The critical-load column is carried, never divided by.
    if (cella.colonna == 6) return Formato(ValoreCasella(testo), 2);
    return Lascia(DidascaliaCasellaGriglia(griglia, indice), testo, kIntervalloFattoreParziale,
                  ValoreCellaProfonde(cella, griglia), 2);
}

// The four boxes differ in range and decimals: two safety factors with 2 decimals, a percentage
// with none and a length with 1. These decimals are the ones ControlliDaImpostazioni uses for the
// same boxes.
std::string LasciaText17(int indice, const std::string& testo) {
    const bool en = Mod.LinguaInglese != 0;
    switch (indice) {
        case 0:
            return Lascia(DidascaliaProfondeDi("Label17(0)", en), testo, kIntervalloFattoreParziale,
                          Imp.FSPuntaWinklerPali, 2);
        case 1:
            return Lascia(DidascaliaProfondeDi("Label17(1)", en), testo, kIntervalloFattoreParziale,
                          Imp.FSLateraleWinklerPali, 2);
        case 2:
            return Lascia(DidascaliaProfondeDi("Option17(1)", en), testo, kIntervalloPercentuale,
                          Imp.PercStatoTensionaleWinklerPali, 0);
        case 3:
            return Lascia(DidascaliaProfondeDi("Option17(2)", en), testo, kIntervalloLunghezzaElemento,
                          Imp.ProfonditaImpostaWinklerPali, 1);
        // An unknown index has no range to check, so the text is only brought to two decimals.
        default: return Formato(ValoreCasella(testo), 2);
    }
}

// Serves the single boxes by control name. The names must match exactly, including the index in
// brackets for Text2.
std::string LasciaCasellaProfonde(const std::string& controllo, const std::string& testo) {
    const bool en = Mod.LinguaInglese != 0;
    if (controllo == "Text1")
        return Lascia(NomeCorrelazione(false), testo, kIntervalloFattoreCorrelazione, Imp.FattoreCorrelazioneAssiale, 2);
    if (controllo == "Text9")
        return Lascia(NomeCorrelazione(true), testo, kIntervalloFattoreCorrelazione, Imp.FattoreCorrelazioneTrasversale,
                      2);
    if (controllo == "Text2(0)")
        return Lascia(DidascaliaProfondeDi("Label2(0)", en), testo, kIntervalloKsTrivellati, Imp.CoeffAKsTrivellati, 2);
    if (controllo == "Text2(1)")
        return Lascia(DidascaliaProfondeDi("Label2(1)", en), testo, kIntervalloKsInfissi, Imp.CoeffAKsInfissi, 2);
    if (controllo == "Text4")
        return Lascia(DidascaliaProfondeDi("Label3", en), testo, kIntervalloBroms, Imp.CoeffCuBroms, 2);
    if (controllo == "Text5")
        return Lascia(DidascaliaProfondeDi("Label4", en), testo, kIntervalloBroms, Imp.CoeffPassivaBroms, 2);
    // A control not listed above gets its text back untouched, without even the reformatting that
    // the grid and Text17 functions apply.
    return testo;
}

// Runs in a fixed order: check the factors, take the snapshot, bring in a reload, work out what
// the window would show, write the settings, cancel outdated results. It returns false only before
// the first write, so a refusal leaves Imp untouched. The controls are not const because the two
// Ks boxes may be rewritten with the corrected value. Pass a null ricaricate when nothing was
// reloaded.
bool ConfermaProfonde(ControlliProfonde& c, Long cmbSelezionata, const Impostazioni* ricaricate) {
    // A factor box that is not a number in its range: the refusal names it
    // and nothing is committed; the dialog stays open.
    if (const std::string messaggio = FattoreNonValidoProfonde(c); !messaggio.empty()) {
        MostraMessaggio(messaggio, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
        return false;
    }
    // Taken before the reload is brought in, so that settings changed by the reload alone also
    // count as changed in AnnullaCalcoliProfonde at the end.
    const IstantaneaProfonde prima = IstantaneaImpostazioniProfonde();
    // A reload in the window: its settings, those without a control too,
    // come into force now.
    if (ricaricate != nullptr) Imp = *ricaricate;
    // What the window shows for the settings now in force: a box still
    // reading it keeps its setting whole.
    const ControlliProfonde m = ControlliDaImpostazioni();
    // The options from here on keep their setting when the index is negative. Comparing with the
    // former settings is left to the end, so an unchanged value may simply be written again.
    Opzione(c.Option1, Imp.OpzioneAssialePali);                                  // 1
    Opzione(c.Option2, Imp.OpzioneAssialeMicropali);                             // 2
    Opzione(c.Option4, Imp.MetodoPuntaPali);                                     // 3
    Opzione(c.Option5, Imp.TeoriaRocciaPali);                                    // 4
    Imp.RiduzioneKishida = Spunta(c.Check1[0]);                                  // 5
    Imp.RiduzioneVesic = Spunta(c.Check1[1]);                                    // 6
    // The reference v is both the value to keep and the place to write. A setting of 1.234 shown
    // as 1.23 stays 1.234 if the box still reads 1.23; reading the box back would lose the third
    // decimal.
    for (int i = 0; i < 12; ++i) {  // 7
        Single& v = ValoreCellaProfonde(CellaGrigliaProfonde(GrigliaProfonde::Text6, i, 0), GrigliaProfonde::Text6);
        v = ValoreConfermato(c.Text6[static_cast<std::size_t>(i)], m.Text6[static_cast<std::size_t>(i)], v);
    }
    for (GrigliaProfonde g : {GrigliaProfonde::Text7, GrigliaProfonde::Text8})  // 8
        for (int i = 0; i < 36; ++i) {
            const std::string& testo = (g == GrigliaProfonde::Text7 ? c.Text7 : c.Text8)[static_cast<std::size_t>(i)];
            const std::string& mostrato = (g == GrigliaProfonde::Text7 ? m.Text7 : m.Text8)[static_cast<std::size_t>(i)];
            // Writes only the cells on view. Under code 2 the first four columns go to tables 3
            // and 4, so the matching cells of tables 1 and 2, used by the other codes, keep their
            // values.
            Single& v = ValoreCellaProfonde(CellaGrigliaProfonde(g, i, Mod.Normativa), g);
            v = ValoreConfermato(testo, mostrato, v);
        }
    Imp.FSPuntaWinklerPali = ValoreConfermato(c.Text17[0], m.Text17[0], Imp.FSPuntaWinklerPali);  // 9
    Imp.FSLateraleWinklerPali = ValoreConfermato(c.Text17[1], m.Text17[1], Imp.FSLateraleWinklerPali);
    Opzione(c.Option17, Imp.CriterioProfonditaWinklerPali);                // 10
    Imp.PercStatoTensionaleWinklerPali =  // 11
        ValoreConfermato(c.Text17[2], m.Text17[2], Imp.PercStatoTensionaleWinklerPali);
    Imp.ProfonditaImpostaWinklerPali =
        ValoreConfermato(c.Text17[3], m.Text17[3], Imp.ProfonditaImpostaWinklerPali);
    Opzione(c.Option18, Imp.MetodoKoPali);                                 // 12
    Opzione(c.Option21, Imp.CriterioSpessoreDeformabilePali);              // 13
    Imp.PercSpessoreDeformabilePali =  // 14
        ValoreConfermato(c.Text21[1], m.Text21[1], Imp.PercSpessoreDeformabilePali);
    Imp.SpessoreDeformabileImpostoPali =
        ValoreConfermato(c.Text21[2], m.Text21[2], Imp.SpessoreDeformabileImpostoPali);
    Opzione(c.Option22, Imp.SovrapposizioneBulbiPali);                     // 15
    Opzione(c.Option3, Imp.MetodoKs);                                      // 16
    // Index 0 is bored piles and 1 driven piles. Unlike the factors checked at the top, a value
    // out of range does not stop the confirmation: it is brought to the nearest bound and a
    // message says so.
    for (int k = 0; k < 2; ++k) {                                          // 17, 18
        Single corretto = 0;
        // The limits apply to the value after the comparison with the shown text, so a stored
        // coefficient outside its range is corrected too, even when the user did not touch the
        // box.
        const std::string messaggio =
            CorrezioneKs(ValoreConfermato(c.Text2[static_cast<std::size_t>(k)], m.Text2[static_cast<std::size_t>(k)],
                                          k == 1 ? Imp.CoeffAKsInfissi : Imp.CoeffAKsTrivellati),
                         k == 1, corretto);
        if (!messaggio.empty()) MostraMessaggio(messaggio, TitoloAvviso(), Icona::Avviso, Pulsanti::Ok);
        (k == 0 ? Imp.CoeffAKsTrivellati : Imp.CoeffAKsInfissi) = corretto;
        // Puts the accepted value back into the controls so that the window agrees with the
        // setting. With "0.50" for bored piles the setting becomes 0.66 and the box reads the
        // same.
        c.Text2[static_cast<std::size_t>(k)] = FormattaNumero(corretto, 2);
    }
    Imp.IpotesiPaloCorto = Spunta(c.Check[3]);  // 19
    Imp.IpotesiPaloIntermedio = Spunta(c.Check[4]);
    Imp.IpotesiPaloLungo = Spunta(c.Check[5]);
    Imp.ControlloPlastico = Spunta(c.Check[11]);
    Imp.CoeffCuBroms = ValoreConfermato(c.Text4, m.Text4, Imp.CoeffCuBroms);  // 20
    Imp.CoeffPassivaBroms = ValoreConfermato(c.Text5, m.Text5, Imp.CoeffPassivaBroms);
    Imp.VincoliRigidiPiede = Spunta(c.Check[6]);  // 21
    Imp.CoesioneDrenataPassiva = Spunta(c.Check[7]);
    Imp.MetodoRotazioneRigida = Spunta(c.Check[8]);
    Imp.EscludiEccentricita = Spunta(c.Check[9]);
    Imp.MomentoUltimoFlessione = Spunta(c.Check[10]);
    // Anything but 1 becomes 0, the same rule ControlliDaImpostazioni uses when it chooses the
    // button, so this pair has no unselected state.
    Imp.GerarchiaIpotesi = c.Option6 == 1 ? 1 : 0;                 // 22
    Imp.FattoreCorrelazioneTrasversale =  // 23
        ValoreConfermato(c.Text9, m.Text9, Imp.FattoreCorrelazioneTrasversale);
    Imp.FattoreCorrelazioneAssiale = ValoreConfermato(c.Text1, m.Text1, Imp.FattoreCorrelazioneAssiale);  // 24
    // The combination lives in Mod, not in Imp, so a reload does not replace it. The snapshot
    // carries it separately for the comparison at the end.
    Mod.CmbCalcoloWinkler = cmbSelezionata;                        // 25
    // Takes the number held beside the text, not Text3: LasciaTestoDelta and DeltaDaTerreno keep
    // it up to date, and reading the box would turn the 20 shown by default into a real user
    // value.
    Imp.DeltaPaliImposto = c.DeltaUtente;
    // Results computed with the former settings are no longer current.
    AnnullaCalcoliProfonde(prima);
    return true;
}

// Takes no controls, because the registry routines work on the settings in force. Edits in the
// window are stored only if ConfermaProfonde has committed them first.
bool SalvaRegistroProfonde() {
    // Every value is attempted; a refused store is told once.
    bool scritto = Registro_Par_Prof_1("Scrittura");
    // The &= operator evaluates its right side even when scritto is already false, so a refusal in
    // the first group does not skip the other two. Rewriting it with && would skip them.
    scritto &= Registro_Par_Prof_2("Scrittura");
    scritto &= Registro_Par_Prof_3("Scrittura");
    return AvvisaSeRegistroNonScritto(scritto);
}

// Index 0 asks about the user's stored settings and any other index about the defaults, the same
// split RicaricaProfonde uses to choose its source.
std::string DomandaRicaricaProfonde(int indice) {
    const bool inglese = Mod.LinguaInglese != 0;
    if (indice == 0)
        return inglese ? "Replacing the current settings with a setting defined by user. Do you want to proceed?"
                       : "Sostituzione delle attuali impostazioni con quelle definite dall'utente. Vuoi procedere?";
    return inglese ? "Replacing the current settings with the default setting. Do you want to proceed?"
                   : "Sostituzione delle attuali impostazioni con quelle di default. Vuoi procedere?";
}

// Fills copia with the user's stored settings (index 0) or the defaults, and returns false with
// nothing changed unless the user answers yes. Imp has its former content again on return, so the
// reload can still be abandoned: ControlliDaCopia shows the copy, and ConfermaProfonde brings it
// into force when it gets it as ricaricate.
bool RicaricaProfonde(int indice, Impostazioni& copia) {
    if (MostraMessaggio(DomandaRicaricaProfonde(indice), TitoloAvviso(), Icona::Avviso, Pulsanti::SiNo) !=
        Risposta::Si)
        return false;
    // The registry routines and the defaults write the settings in force:
    // they work on the copy there, and the settings in force come back.
    const Impostazioni inVigore = Imp;
    // Starting from the copy and not from empty settings matters: whatever the reading does not
    // reach keeps the value it had in the copy.
    Imp = copia;
    if (indice == 0) {
        ApriChiaveImpostazioni();
        try {
            Registro_Par_Prof_1("Lettura");
            Registro_Par_Prof_2("Lettura");
            Registro_Par_Prof_3("Lettura");
        } catch (const ErroreLetturaImpostazioni&) {
            // A stored value that cannot be converted stops the reading: what
            // was read stays, the other settings keep their values.
        }
        // Placed after the catch so that the key opened above is closed also when a stored value
        // stopped the reading.
        ChiudiChiaveImpostazioni();
    } else {
        DefaultProfonde();
    }
    // The result must be taken out before the next line puts the former settings back; the other
    // order would lose what was just read.
    copia = Imp;
    Imp = inVigore;
    return true;
}

// Shows a reloaded copy by lending it to Imp for the time of one call, since
// ControlliDaImpostazioni reads the global. The building code is not part of the swap: the grids
// follow the Mod.Normativa in force.
ControlliProfonde ControlliDaCopia(const Impostazioni& copia) {
    const Impostazioni inVigore = Imp;
    Imp = copia;
    const ControlliProfonde c = ControlliDaImpostazioni();
    Imp = inVigore;
    return c;
}

// --- Results computed with other settings -----------------------------------

IstantaneaProfonde IstantaneaImpostazioniProfonde() { return {Imp, Mod.CmbCalcoloWinkler}; }

// Compares the snapshot with the settings now in force, so it must run after the commit. A new
// value of RiduzioneVesic counts only when the Vesic method is now selected; if the method itself
// was changed, the comparison of MetodoPuntaPali already reports it.
CalcoliProfonde CalcoliCambiatiProfonde(const IstantaneaProfonde& prima) {
    const Impostazioni& a = prima.imp;
    const Impostazioni& b = Imp;
    // Read by both pile runs: the axial capacity and the tip.
    const bool punta = a.OpzioneAssialePali != b.OpzioneAssialePali ||
                       a.OpzioneAssialeMicropali != b.OpzioneAssialeMicropali ||
                       a.MetodoPuntaPali != b.MetodoPuntaPali || a.TeoriaRocciaPali != b.TeoriaRocciaPali ||
                       a.RiduzioneKishida != b.RiduzioneKishida ||
                       (b.MetodoPuntaPali == kPuntaVesic && a.RiduzioneVesic != b.RiduzioneVesic);
    // The maximum working load and Ko: the Winkler constants, and the
    // shortening of a pile restrained at the toe in the settlement check.
    const bool portata = a.FSPuntaWinklerPali != b.FSPuntaWinklerPali ||
                         a.FSLateraleWinklerPali != b.FSLateraleWinklerPali || a.MetodoKoPali != b.MetodoKoPali;
    // The pile run only: the factors and the transverse capacity.
    const bool verifiche =
        a.SicurezzaPaliTA != b.SicurezzaPaliTA || a.CoeffResistenzaPali != b.CoeffResistenzaPali ||
        a.FattoreCorrelazioneAssiale != b.FattoreCorrelazioneAssiale ||
        a.FattoreCorrelazioneTrasversale != b.FattoreCorrelazioneTrasversale ||
        a.IpotesiPaloCorto != b.IpotesiPaloCorto || a.IpotesiPaloIntermedio != b.IpotesiPaloIntermedio ||
        a.IpotesiPaloLungo != b.IpotesiPaloLungo || a.ControlloPlastico != b.ControlloPlastico ||
        a.CoeffCuBroms != b.CoeffCuBroms || a.CoeffPassivaBroms != b.CoeffPassivaBroms ||
        a.CoesioneDrenataPassiva != b.CoesioneDrenataPassiva || a.EscludiEccentricita != b.EscludiEccentricita ||
        a.MomentoUltimoFlessione != b.MomentoUltimoFlessione || a.GerarchiaIpotesi != b.GerarchiaIpotesi;
    // The pile Winkler run only: the stresses of the group.
    const bool gruppo = a.CriterioProfonditaWinklerPali != b.CriterioProfonditaWinklerPali ||
                        a.PercStatoTensionaleWinklerPali != b.PercStatoTensionaleWinklerPali ||
                        a.ProfonditaImpostaWinklerPali != b.ProfonditaImpostaWinklerPali ||
                        a.SovrapposizioneBulbiPali != b.SovrapposizioneBulbiPali;
    // The calculation combination: read by the Winkler runs of launch mode 4.
    const bool combinazione = Mod.ModoInterazione == 4 && prima.cmbCalcoloWinkler != Mod.CmbCalcoloWinkler;
    // Changes to capacity, tip and working load touch both pile runs. The checks concern the pile
    // run alone, and the group stresses and the combination the Winkler run alone. Example:
    // changing only SicurezzaPaliTA sets portanzaPali and leaves the two Winkler flags false.
    CalcoliProfonde c;
    c.portanzaPali = punta || portata || verifiche;
    c.winklerPali = punta || portata || gruppo || combinazione;
    c.winklerSup = combinazione;
    return c;
}

// One flag stands for two families: portanzaPali marks both the pile capacity and the pile
// settlements, so these two are put forward for cancelling together.
Famiglie FamiglieProfonde(const CalcoliProfonde& calcoli) {
    return Famiglie{}
        .con(Famiglia::PortanzaPali, calcoli.portanzaPali)
        .con(Famiglia::CedimentiPali, calcoli.portanzaPali)
        .con(Famiglia::WinklerPali, calcoli.winklerPali)
        .con(Famiglia::WinklerSup, calcoli.winklerSup);
}

// Compares, hands the affected families to ConfermaModifica and reports the ones it returns, which
// need not equal the ones that were asked for. Call it once the new settings are in Imp; before
// that the comparison finds no difference.
CalcoliProfonde AnnullaCalcoliProfonde(const IstantaneaProfonde& prima) {
    const Famiglie annullate = ConfermaModifica(FamiglieProfonde(CalcoliCambiatiProfonde(prima)), kImpostazioniProfonde);
    CalcoliProfonde c;
    // Capacity and settlements share one flag on the way back too, so either of them is enough to
    // set it.
    c.portanzaPali = annullate.ha(Famiglia::PortanzaPali) || annullate.ha(Famiglia::CedimentiPali);
    c.winklerPali = annullate.ha(Famiglia::WinklerPali);
    c.winklerSup = annullate.ha(Famiglia::WinklerSup);
    return c;
}

// Expects the result of AnnullaCalcoliProfonde and turns its flags back into families for the
// common warning text.
std::string TestoAvvisoProfonde(const CalcoliProfonde& annullati) {
    const Famiglie famiglie = FamiglieProfonde(annullati);
    return TestoAvvisoModifica(kImpostazioniProfonde, famiglie, famiglie);
}

// --- Delta and the calculation combination --------------------------------

namespace {

// Delta is an angle of friction between pile and soil: above 0, below a
// right angle.
constexpr IntervalloFisico kIntervalloDelta{"coefficiente delta", "delta coefficient", 0.0, 90.0, "", false, true};

}  // namespace

// Zero and negative values stand for "no user delta" and show as 20. So -1 and 20 give the same
// text, and the text cannot tell whether the user set a value.
std::string TestoDelta(Single delta) { return FormattaNumero(delta > 0 ? delta : 20.0, 2); }

// Zero counts as not set, like the negative value that DeltaDaTerreno writes.
bool DeltaUtenteAttivo() { return Imp.DeltaPaliImposto > 0; }

std::string TestoDeltaUtente() { return TestoDelta(Imp.DeltaPaliImposto); }

// Works on the caller's number, not on Imp: the new delta comes into force when ConfermaProfonde
// copies it from the controls.
CasellaLasciata LasciaTestoDelta(const std::string& testo, Single& deltaUtente) {
    const CasellaLasciata esito = LasciaCasellaNumerica(DidascaliaProfondeDi("Check2", Mod.LinguaInglese != 0), testo,
                                                        kIntervalloDelta, deltaUtente > 0 ? deltaUtente : 20.0, 2);
    // Only an accepted text changes the number, which is read from what was typed and not from the
    // text handed back, so extra decimals are kept. After a refusal the former delta stays, -1
    // included.
    if (esito.rifiuto.empty()) deltaUtente = static_cast<Single>(ValoreCasella(testo));
    MostraRifiuto(esito.rifiuto);
    return esito;
}

// The negative value makes the tests "greater than 0" fail, which is how the rest of the code
// recognises a delta taken from the soil.
void DeltaDaTerreno(Single& deltaUtente) { deltaUtente = -1; }

bool CombinazioniOfferte() {
    // The file is looked for in every launch mode, as the window does.
    const bool esiste = EsistePercorso(Mod.CartellaScambio + "RISU.GEO");
    return Mod.ModoInterazione == 4 && esiste;
}

// Adds one line per usable combination, in the order of Mod.CmbWinkOK, so that a list position
// matches a position in that array.
std::vector<std::string> VociCombinazioniProfonde() {
    std::vector<std::string> voci;
    // Limited by both the count and the real size of the array, so a count larger than the array
    // cannot read past its end.
    for (Long i = 0; i < Mod.NumCmbWinkOK && i < static_cast<Long>(Mod.CmbWinkOK.size()); ++i) {
        const Long k = Mod.CmbWinkOK[static_cast<std::size_t>(i)];
        // Named by its number, as the report names it.
        const CombElemento* comb = AzioneA(Mod.CombElementi, 1, k);
        // A combination that is not found still gets a line, with "N.C." as its number and no
        // name. Skipping it would shift the following items away from their positions.
        voci.push_back("Cmb. n. " + (comb ? TestoNumeroCombinazione(comb->Numero) : std::string("N.C.")) + " - " +
                       (comb ? NomeCombinazione(comb->Tipo, comb->Sisma) : std::string()));
    }
    return voci;
}

// Converts the stored combination, counted from 1, into a list position counted from 0, with -1
// for no selection. With 5 items, 3 gives 2, while 0 and 6 give -1.
int VoceInizialeProfonde(Long cmbCalcoloWinkler, int voci) {
    return cmbCalcoloWinkler >= 1 && cmbCalcoloWinkler <= voci ? static_cast<int>(cmbCalcoloWinkler - 1) : -1;
}

}  // namespace vantora::ui
