/*
 * Holds the texts, unit lists and plan colours of the general preferences, and moves the user's
 * choices into Imp. LeggiPreferenze stores numbering, units and image format, while the background
 * goes through ImpostaSfondo and the plan colours through the pointers of ColoreDiId. CopiaColori
 * and RipristinaColori form a pair that saves and puts back the eight colours. SalvaPreferenze is
 * the separate step that writes to the registry.
 */
#include "present/settings/preferenze.h"

#include "core/model.h"
#include "core/registry.h"
#include "core/units.h"

namespace vantora::ui {
namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

constexpr Long kNero = 0;              // palette 0
constexpr Long kBianco = 0xFFFFFF;     // palette 15

}  // namespace

// The language is read at the call, so texts already fetched do not follow a later change of
// LinguaInglese.
TestiPreferenze TestiFrmPrefGen() {
    TestiPreferenze t;
    const bool en = Inglese();
    t.titolo = en ? "General settings" : "Preferenze";
    t.coloriSfondo = en ? "Colors" : "Colore sfondo finestre grafiche";
    t.nero = en ? "Black background" : "Nero";
    t.bianco = en ? "White background" : "Bianco";
    t.coloriDefault = en ? "Colors default" : "Colori default";
    // The escapes are the UTF-8 bytes of an accented a. A hex escape runs on over any hex digit
    // that follows, so the character after \xA0 must not be one; here it is a space.
    t.unita = en ? "Unit of measurement" : "Unit\xC3\xA0 di misura per dati ";
    t.lunghezze = en ? "Lengths" : "Lunghezze";
    t.forze = en ? "Strength" : "Forze";
    t.numerazioni = en ? "Numbering view" : "Numerazioni ";
    // The array type is spelled out on both sides because a bare braced list cannot be an operand
    // of the conditional operator.
    t.numerazione = en ? std::array<std::string, 4>{"Elements", "Piles", "Nodes", "Pile groups"}
                       : std::array<std::string, 4>{"Elementi", "Pali", "Nodi", "Gruppi di pali"};
    t.formato = en ? "Image output" : "Formato salvataggio immagini";
    t.bmp = en ? "BMP (hi-quality)" : "BMP (alta qualit\xC3\xA0)";
    t.jpg = en ? "JPG" : "JPG (img. compresse)";
    t.avanzati = "Comandi Avanzati";
    t.attivaAvanzati = "Attiva Comandi Avanzati";
    t.salva = en ? "Save setting" : "Salva impostazioni";
    t.annulla = en ? "Cancel" : "Annulla";
    t.ok = "OK";
    t.categoriaColori = en ? "Colors" : "Colori";
    return t;
}

// `indice` is the number kept in the settings, not the position in the list: "ft" is at position 3
// but has index 4, and "inch" at position 4 has index 3.
const std::vector<VoceUnita>& UnitaLunghezza() {
    static const std::vector<VoceUnita> v = {{"m", 0}, {"cm", 1}, {"mm", 2}, {"ft", 4}, {"inch", 3}};
    return v;
}

// Here too position and index differ: "kN" comes first with index 1, "N" third with index 0.
const std::vector<VoceUnita>& UnitaForza() {
    static const std::vector<VoceUnita> v = {{"kN", 1},  {"daN", 6},  {"N", 0}, {"ton", 3},
                                             {"kgf", 2}, {"kips", 5}, {"lb", 4}};
    return v;
}

// An index that no entry has falls back to the last entry, so 9 gives "inch" for lengths and "lb"
// for forces.
std::string TestoUnita(const std::vector<VoceUnita>& voci, Long indice) {
    for (const VoceUnita& v : voci)
        if (v.indice == indice) return v.testo;
    return voci.empty() ? std::string() : voci.back().testo;
}

const std::array<VoceColorePianta, 8>& ColoriPianta() {
    static const std::array<VoceColorePianta, 8> v = {{
        {1, "Assi di riferimento", "Reference axes", &Impostazioni::ColoreAssi},
        {2, "Elementi", "Elements", &Impostazioni::ColoreElementi},
        {3, "Elementi evidenziati", "Highlighted elements", &Impostazioni::ColoreEvidenziati},
        {4, "Elementi selezionati", "Selected elements", &Impostazioni::ColoreSelezionati},
        {5, "Elementi selezionati ed evidenziati", "Highlighted and selected elements",
         &Impostazioni::ColoreSelezionatiEvidenziati},
        {6, "Nodi", "Nodes", &Impostazioni::ColoreNodi},
        {7, "Testi", "Texts", &Impostazioni::ColoreTesti},
        {8, "Tratti rigidi elementi trave e plinti", "Rigid connection jumper of beams and plinths",
         &Impostazioni::ColoreTrattiRigidi},
    }};
    return v;
}

std::string TitoloColore(const VoceColorePianta& v) { return Inglese() ? v.inglese : v.italiano; }

// The pointer leads straight into Imp: writing through it changes the setting at once. An id
// outside 1 to 8 gives null, which the caller must check.
Long* ColoreDiId(int id) {
    for (const VoceColorePianta& v : ColoriPianta())
        if (v.id == id) return &(Imp.*v.colore);
    return nullptr;
}

// Colours are stored by table row, not by id: element 0 is the colour with id 1. RipristinaColori
// relies on the same order.
std::array<Long, 8> CopiaColori() {
    std::array<Long, 8> c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = Imp.*ColoriPianta()[i].colore;
    return c;
}

void RipristinaColori(const std::array<Long, 8>& copia) {
    for (std::size_t i = 0; i < copia.size(); ++i) Imp.*ColoriPianta()[i].colore = copia[i];
}

// Any nonzero value, negative ones included, selects option 1.
int OpzioneSfondo(Integer sfondoChiaro) { return sfondoChiaro == 0 ? 0 : 1; }

// Colour and flag are set together so that they cannot disagree; any option other than 0 gives the
// white background.
void ImpostaSfondo(int opzione) {
    Imp.ColoreSfondo = opzione == 0 ? kNero : kBianco;
    Imp.SfondoChiaro = opzione == 0 ? 0 : 1;
}

// Corrects the setting itself, not just the returned value: a stored 7 becomes 1 and -3 becomes 0.
Long FormatoImmagineApertura() {
    if (Imp.FormatoImmagine > 1) Imp.FormatoImmagine = 1;
    if (Imp.FormatoImmagine < 0) Imp.FormatoImmagine = 0;
    return Imp.FormatoImmagine;
}

void LeggiPreferenze(const ControlliPreferenze& c) {
    // The flags are used from element 1, so the first tick goes to FlagNumerazione[1] and element
    // 0 is left alone.
    for (std::size_t i = 0; i < 4; ++i) Imp.FlagNumerazione[i + 1] = c.numerazione[i] ? 1 : 0;
    // The text must match an entry exactly; otherwise the index keeps its former value and no
    // error is reported.
    auto unita = [](const std::vector<VoceUnita>& voci, const std::string& testo, Long& indice) {
        for (const VoceUnita& v : voci)
            if (testo == v.testo) {
                indice = v.indice;
                return;
            }
    };
    unita(UnitaLunghezza(), c.lunghezza, Imp.IndiceUnitaLunghezza);
    unita(UnitaForza(), c.forza, Imp.IndiceUnitaForza);
    // Must follow both unit lookups: it takes no arguments, so an earlier call would come before
    // the new indices are in Imp.
    AggiornaFattoriUnita();
    Imp.FormatoImmagine = c.bmp ? 0 : 1;
}

bool SalvaPreferenze() {
    // `&=` does not short-circuit, so a failed write does not stop the next ones from being tried;
    // the result is true only when all three succeed.
    bool scritto = Registro_Col_Picture("Scrittura");
    scritto &= Registro_Vis_Numera("Scrittura");
    scritto &= Registro_Uni_Misura("Scrittura");
    return scritto;
}

}  // namespace vantora::ui
