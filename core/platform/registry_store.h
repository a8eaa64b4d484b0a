// Per-user store of typed values under key paths: the stand-in for the
// current user's hive of the Windows registry.
//
// The store is one text file, registry.ini, in the configuration folder
// (CartellaConfigurazione). It is Windows-1252 with CR LF line ends (LF alone
// is accepted on reading) and made of:
//
//   [Software\Quellix\Vantora\Settings]      a key path (section header)
//   000_Versione=sz:Versione 5               a text value (kind 1)
//   Path=expand_sz:%USERPROFILE%\x           text with environment references (2)
//   Data=hex:01,02,ff                        bytes (3)
//   Language=dword:00000002                  32-bit number, 8 hex digits (4)
//   Names=multi_sz:one\0two                  list of texts (7)
//   Other=hex(b):00,01                       raw data of any other kind, or
//                                            data that the forms above cannot
//                                            hold (hex digits of the kind)
//   ; comment                                kept as it stands
//
// Texts hold their Windows-1252 characters with the backslash escapes \\,
// \r, \n, \t, \0 and \xHH (other control characters, a trailing blank);
// value names use the same escapes plus \= and escape a leading "[" or ";".
// "sz:" and "expand_sz:" stand for the text and its terminating NUL,
// "multi_sz:" for the texts joined by NUL and the two final NULs.
//
// Every operation reads the file afresh; a write reads the whole file,
// changes the one value and replaces the file atomically (temporary file in
// the same folder, then rename), so other keys, values and comments stay as
// they are. A file with a line that cannot be read is damaged: reads use its
// well-formed lines, and no write touches it for the rest of the run (it may
// hold values of other programs and the user's own edits).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantora {

// Kinds of value, numbered as the Windows registry numbers them.
inline constexpr std::uint32_t kRegNessuno = 0;
inline constexpr std::uint32_t kRegTesto = 1;
inline constexpr std::uint32_t kRegTestoEspandibile = 2;
inline constexpr std::uint32_t kRegBinario = 3;
inline constexpr std::uint32_t kRegNumero = 4;
inline constexpr std::uint32_t kRegListaTesti = 7;

// A stored value: its kind and its data exactly as stored (texts as
// Windows-1252 bytes with their terminating NULs). The size that the
// registry reports is byte.size().
struct DatoRegistro {
    std::uint32_t tipo = kRegNessuno;
    std::string byte;
    bool operator==(const DatoRegistro&) const = default;
};

// The folder of the store: $VANTORA_CONFIG_DIR when set and not empty, else
// $XDG_CONFIG_HOME/vantora (when that is an absolute path), else
// $HOME/.config/vantora.
std::filesystem::path CartellaConfigurazione();
// The store file: CartellaConfigurazione() / "registry.ini".
std::filesystem::path PercorsoRegistro();

// True when the key exists: a section of that path, or of a path below it,
// is in the store. Key paths and value names compare without regard to case.
bool EsisteChiaveStore(const std::string& chiave);

// The value `nome` of the key; empty when the key or the value is missing.
std::optional<DatoRegistro> LeggiDatoStore(const std::string& chiave, const std::string& nome);

// Stores the value (creating the key), replacing an earlier value of the same
// name in place. False when nothing was written: the store file is damaged,
// the key path holds a control character or "]", or the file could not be
// written.
bool ScriviDatoStore(const std::string& chiave, const std::string& nome, const DatoRegistro& dato);

// Creates the key when it is missing (an empty section). False as above.
bool CreaChiaveStore(const std::string& chiave);

// Why the store file cannot be read: the file, the line (from 1; 0 when the
// file itself could not be read) and the text of that line (UTF-8).
struct DifettoRegistro {
    std::filesystem::path file;
    long riga = 0;
    std::string testo;
    // The system's error number when the file could not be read at all
    // (riga 0), 0 when it gave none.
    int errore = 0;
};

// The damage of the store file in use found in this run, if any: once found,
// it stays for the run.
std::optional<DifettoRegistro> DifettoStore();

// The damage of the store file in use, once per run and file: the first call
// after the damage was found returns it, later calls return nothing. The
// caller tells the user.
std::optional<DifettoRegistro> DifettoStoreDaSegnalare();

// Forgets the damage found and reported in this run (tests).
void AzzeraStatoRegistro();

}  // namespace vantora
