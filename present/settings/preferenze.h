// Rules and texts of the preferences dialog (FrmPrefGen): background and
// drawing colours of the plan view, display units, numbering, picture
// format, the advanced-commands switch.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/types.h"

namespace vantora::ui {

// Captions in the program's language (Mod.LinguaInglese); "OK",
// "Comandi Avanzati" and "Attiva Comandi Avanzati" have one text.
struct TestiPreferenze {
    std::string titolo, coloriSfondo, nero, bianco, coloriDefault;
    std::string unita, lunghezze, forze;
    std::string numerazioni;
    std::array<std::string, 4> numerazione;
    std::string formato, bmp, jpg;
    std::string avanzati, attivaAvanzati;
    std::string salva, annulla, ok;
    std::string categoriaColori;
};
TestiPreferenze TestiFrmPrefGen();

// One item of a unit box: its text and its unit index.
struct VoceUnita {
    const char* testo;
    Long indice;
};
// In list order: "m", "cm", "mm", "ft", "inch"; "kN", "daN", "N", "ton", "kgf", "kips", "lb".
const std::vector<VoceUnita>& UnitaLunghezza();
const std::vector<VoceUnita>& UnitaForza();
// The text a unit box shows at opening: the item of the index, else the
// last item of the list (the one the filling left selected).
std::string TestoUnita(const std::vector<VoceUnita>& voci, Long indice);

// The eight drawing colours of the colour grid, ids 1 to 8, in order.
struct VoceColorePianta {
    int id;
    const char* italiano;
    const char* inglese;
    Long Impostazioni::*colore;
};
const std::array<VoceColorePianta, 8>& ColoriPianta();
std::string TitoloColore(const VoceColorePianta& v);
// The setting of an id; nullptr outside 1 to 8.
Long* ColoreDiId(int id);

// The eight drawing colours, in grid order (the copy that "Annulla" puts back).
std::array<Long, 8> CopiaColori();
void RipristinaColori(const std::array<Long, 8>& copia);

// The background option shown for SfondoChiaro: 0 black, any other value white.
int OpzioneSfondo(Integer sfondoChiaro);
// The background option: 0 black (SfondoChiaro 0), any other white (1).
void ImpostaSfondo(int opzione);

// The picture format at opening, brought into 0..1 (stored in the settings).
Long FormatoImmagineApertura();

// The controls that LeggiPreferenze reads.
struct ControlliPreferenze {
    std::array<bool, 4> numerazione{};  // Check2(0) .. Check2(3)
    std::string lunghezza;              // text of Combo1(0)
    std::string forza;                  // text of Combo1(1)
    bool bmp = false;                   // Option1(0) selected
};
// Numbering 1..4 (5 kept), the units whose text equals an item exactly
// (case-sensitive; otherwise kept), their factors, the picture format.
void LeggiPreferenze(const ControlliPreferenze& c);
// Writes "Col_Picture", "Vis_Numera", "Uni_Misura"; false when the store
// refused a value (the caller warns).
bool SalvaPreferenze();

}  // namespace vantora::ui
