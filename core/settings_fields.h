// The stored settings, one row per setting (or per run of settings held side
// by side in one array), with every place each one is stored: the general-
// settings block of "stra.geo" and of the project archive (line, form,
// the block version from which it is read), the old binary runs (position,
// rule) and the per-user registry values (value, field, form). The block's
// writer and reader, the readers of the old binary runs and the registry
// routines all walk this one table.
//
// The rows stand in the order of the block; a setting that the block does
// not carry (a registry-only colour, a value of the old runs only) has no
// block line and stands where it reads best. The other orders are columns:
// the binary position and the registry field number.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "core/physical_ranges.h"
#include "core/types.h"

namespace vantora {

// The first of the row's values in the global settings (Imp, Mod): a row of
// n values covers n consecutive elements of one array (the pile tables: see
// CellePali). Nothing (monostate) for a place that carries no setting (a
// written constant read and dropped, or a marker line).
using PrimoValore = std::variant<std::monostate, Long*, Integer*, Single*, std::string*>;

// Form of a value in the general-settings block.
enum class FormaBlocco : unsigned char {
    Assente,  // not in the block
    Testo,    // a whole line of text, read whole
    Marca,    // a fixed marker line (the row's name), read and dropped
    Intero,   // an integer with its blanks (" 20 ")
    D2,       // a real with 2, 3, 4 or 6 decimals
    D3,
    D4,
    D6,
};

// The decimals of a real form (0 for the others).
int DecimaliBlocco(FormaBlocco forma);

// Which old binary run carries the row.
enum class RunBinaria : unsigned char {
    Nessuna,
    Impostazioni,  // the settings run (LeggiDatiGeneraliBin), values 1 to 84
    Parametri,     // the parameter run (LeggiParametriBin), values 1 to 84
};

// The rule by which a value of an old binary run is taken; a value not
// taken keeps the current setting.
enum class RegolaBinaria : unsigned char {
    NonZero,              // any value but 0
    Fattore,              // a factor: any finite value but 0, noted when
                          // outside its range; a carried column of the pile
                          // tables by the non-zero rule
    ComeMemorizzato,      // any finite value
    SoloFlagZero,         // any finite value; present only when the flag is 0
    TraZeroEUno,          // 0 <= value <= 1
    OltreZeroFinoAUno,    // 0 < value <= 1
    ModuloDieci,          // 10 or -10
    ModuloUno,            // 1 or -1
};

// How a real is written in (and read from) a registry field. Integers are
// written in plain digits and read rounded to their width.
enum class FormaRegistro : unsigned char {
    Reale,               // shortest form of at most seven digits (".2", "2.5")
    RealeIntero,         // rounded to a whole number ("10"); read as stored
    RealeUnDecimale,     // exactly one decimal ("500.0"); read rounded to one
    RealeDueDecimali,    // written as Reale; read rounded to two decimals
};

// Cells of the pile tables: `tabella` 0 for SicurezzaPaliTA, 1 to 4 for
// CoeffResistenzaPali. The row's values are `colonne` columns (from column
// 1) of each table row in turn: the one SicurezzaPaliTA row `riga` (0
// static, 1 seismic), or the CoeffResistenzaPali rows in the order the block
// carries them (R1 static, R1 seismic, R2 static, R2 seismic, R3 static, R3
// seismic) from the `riga`-th (0-based) of that order on. Column 6 (critical
// load) is carried, the others are factors.
struct CellePali {
    int tabella = -1;  // -1: not a pile-table row
    int riga = 0;
    int colonne = 6;
};

// One cell: table, row and column as the messages name them.
struct CellaPali {
    int tabella;
    int riga;
    int colonna;
};

struct CampoImpostazioni {
    // The setting's name as in the settings record ("FcStatico"), which also
    // names a factor in core/setting_factors.h; the text of a marker line.
    const char* nome = "";
    PrimoValore primo{};
    int n = 1;

    // --- General-settings block
    int riga = 0;               // line of the first value (0: not in the block)
    int perRiga = 0;            // values per line (0: all on the row's line)
    FormaBlocco forma = FormaBlocco::Assente;
    bool costante = false;      // written as `valoreCostante`, whatever the setting holds
    double valoreCostante = 0;
    int daVersione = 0;         // read from this block version on (0: always)
    // Below `daVersione`: from version `segnapostoDa` on the line holds one
    // number, read and dropped (0: no such line); `seAssente` (n values, or
    // nullptr for none) is then given to the setting.
    int segnapostoDa = 0;
    const Single* seAssente = nullptr;

    // --- Old binary runs
    RunBinaria run = RunBinaria::Nessuna;
    int posizione = 0;          // position of the first value in its run
    RegolaBinaria regola = RegolaBinaria::NonZero;

    // --- Registry
    const char* valoreRegistro = nullptr;  // value name (nullptr: not stored there)
    int campo = 0;                          // field number of the first value
    FormaRegistro formaRegistro = FormaRegistro::Reale;

    // A factor a calculation divides by (the pile rows: columns 1 to 5).
    bool fattore = false;
    CellePali celle{};
};

// The table, in block order.
std::span<const CampoImpostazioni> CampiImpostazioni();

// The range of value `k` (0-based) of row `c` when it is a factor a
// calculation divides by, nullptr otherwise.
const IntervalloFisico* IntervalloValore(const CampoImpostazioni& c, int k);

// The name of value `k` of row `c` in the messages, in the program's
// language ("R1 portanza", "coefficiente di resistenza dei pali, tabella
// 1, R1 statico, punta").
std::string NomeValore(const CampoImpostazioni& c, int k);

// Value `k` of row `c`: the row's first value moved on by k, or the k-th
// cell of a pile-table row.
PrimoValore ValoreCampo(const CampoImpostazioni& c, int k);

// The same value for reading only: the writers of the block walk the table
// through it, so that a write into the settings does not compile there.
using ValoreLetto = std::variant<std::monostate, const Long*, const Integer*, const Single*, const std::string*>;
ValoreLetto ValoreCampoLetto(const CampoImpostazioni& c, int k);

// The cell of value `k` of a pile-table row.
CellaPali CellaValore(const CampoImpostazioni& c, int k);

}  // namespace vantora
