// Persistence of the settings in the per-user registry store, and reading of
// single typed values (the structural program's "Language").
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/types.h"

namespace vantora {

// Key of this program's settings and of the structural program's settings.
inline constexpr const char* kChiaveImpostazioni = "Software\\Quellix\\Vantora\\Settings";
inline constexpr const char* kChiaveStrutix = "Software\\Quellix\\Strutix\\Settings";

// A registry value with its kind: nothing, text (also the unexpanded
// environment text and the NUL-joined list of texts), bytes, 32-bit number.
using ValoreRegistro = std::variant<std::monostate, std::string, std::vector<std::uint8_t>, std::int32_t>;

// Error raised by LeggiValoreRegistro for a missing value or an unsupported
// type: number 1001, description "Unsupported value type".
struct ErroreRegistro {
    int numero = 1001;
    std::string descrizione = "Unsupported value type";
};

// Raised while a stored settings value is converted: a value with fewer "#"
// than its fields need, empty data (not even the terminating NUL), or a
// number that does not fit its setting. The fields converted before keep
// the values just read. LeggiImpostazioni catches it and stops reading there
// (the remaining settings keep their defaults, nothing is written); callers
// of the per-value routines in mode "Lettura" (the dialogs' reload of the
// user's settings) catch it likewise.
struct ErroreLetturaImpostazioni : std::runtime_error {
    ErroreLetturaImpostazioni(int numero, const std::string& descrizione)
        : std::runtime_error(descrizione), numero(numero) {}
    int numero;  // 5 invalid text, 6 overflow
};

// The version that the stored values must carry to be read ("Versione 5",
// set by LeggiImpostazioni).
extern std::string VersioneImpostazioni;

// The settings key while it is open for reading.
struct ChiaveRegistro {
    bool aperta = false;
};
extern ChiaveRegistro ChiaveImpostazioni;

// Start-up reading of all settings (defaults first, then the stored values,
// or the defaults written when the stored version is not "Versione 5"). A
// factor stored outside its range is taken as stored and noted with its
// value and field (NotaAvvisoLettura, core/setting_factors.h); a factor
// field that does not start with a number keeps the setting.
void LeggiImpostazioni();

// The settings as a fresh start of the program reads them (every setting at
// zero, the defaults, then the values stored under the current version),
// without changing the settings in memory; a value missing from the store
// is written with its default, as the start-up does. What an archive read
// starts from for every setting the archive does not carry.
struct Impostazioni;
Impostazioni ImpostazioniDiAvvio();

// Reads one value of any kind from `percorso` (a key path under the current
// user's hive). Returns `predefinito` (empty when none) when the key is
// missing; throws ErroreRegistro for a missing value or an unsupported type.
// A damaged store file is read around without a message here: the settings
// routines below tell the user once per run (the language is known by then).
ValoreRegistro LeggiValoreRegistro(const std::string& percorso, const std::string& nome,
                                   const ValoreRegistro& predefinito = {});

// Stores a text value (creating the key). False when it was not stored (a
// damaged store file, a folder that cannot be written); nothing is shown.
bool ScriviValoreRegistro(const std::string& percorso, const std::string& nome, const std::string& testo);

// Stores a value of any kind: for tests and tools that prepare a store
// (a number, bytes, or a list of texts as another program would write it).
// Kinds: 1 text, 2 text with environment references, 3 bytes, 4 number,
// 7 list of texts (any other kind is stored as given). A text becomes its
// Windows-1252 characters plus a NUL (kinds 1, 2) or plus two NULs (kind 7,
// the texts separated by NUL characters inside it); a number its four bytes,
// least significant first; bytes are stored exactly as given, whatever the
// kind (so data without a terminating NUL, or no data at all, can be made).
void ImpostaValoreRegistroTipizzato(const std::string& percorso, const std::string& nome, int tipo,
                                    const ValoreRegistro& valore);

// The per-value routines and the key handling of the settings dialogs.
// Each routine reads its value in mode "Lettura" and writes it from the
// settings in any other mode (or when it cannot be read). They return false
// when a value they had to write was not stored (a damaged store file, a
// folder that cannot be written): the settings in memory stay as they are,
// and the caller tells the user (the settings dialogs' "Salva"). A value
// read, or written and stored, gives true.
bool ControllaVersioneImpostazioni(std::string& modo);
bool Registro_Col_Picture(const std::string& modo);
bool Registro_Vis_Numera(const std::string& modo);
bool Registro_Uni_Misura(const std::string& modo);
bool Registro_Par_Super_1(const std::string& modo);
bool Registro_Par_Super_2(const std::string& modo);
bool Registro_Par_Super_3(const std::string& modo);
bool Registro_Par_Super_CED(const std::string& modo);
bool Registro_Par_Prof_1(const std::string& modo);
bool Registro_Par_Prof_2(const std::string& modo);
bool Registro_Par_Prof_3(const std::string& modo);
void ApriChiaveImpostazioni();
void ChiudiChiaveImpostazioni();
void CreaChiaveRegistro(const std::string& percorso);

}  // namespace vantora
