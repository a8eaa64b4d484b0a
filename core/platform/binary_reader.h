// Reader of the old binary files: little-endian 32-bit integers and IEEE
// single-precision reals, 16-bit integers, fixed texts of single-byte
// characters padded with blanks, and variable texts stored as a 16-bit
// length followed by that many characters.
//
// Two ways of opening a file are served:
// - sequential (binary access): the items follow each other;
// - by records (random access): the file is a run of fixed records and every
//   item read occupies one record from its start, the rest of the record
//   being unused. The old exchange files and stratigraphy archives use
//   records of 252 bytes.
//
// Every read is bounds-checked against the file and, by records, against the
// record length; a failure throws ErroreLetturaBinaria (an ErroreLettura)
// naming the file and the record (or, sequentially, the byte offset), so a
// reader can abandon the file as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/item_reader.h"
#include "core/types.h"

namespace vantora {

class ErroreLetturaBinaria : public ErroreLettura {
public:
    // `posizione`: the 1-based record number when `perRecord`, otherwise the
    // 0-based byte offset of the item. riga() returns the same number.
    ErroreLetturaBinaria(std::string file, long posizione, bool perRecord, const std::string& descrizione);
    const char* what() const noexcept override { return messaggio_.c_str(); }
    bool PerRecord() const { return perRecord_; }

private:
    bool perRecord_;
    std::string messaggio_;
};

class LettoreBinario {
public:
    // Record length of the old random-access files.
    static constexpr std::size_t kRecordVecchio = 252;

    // `contenuto`: the file's bytes; `nome` names the file in messages;
    // `lunghezzaRecord` 0 reads sequentially, otherwise by records of that
    // length.
    LettoreBinario(std::string contenuto, std::string nome, std::size_t lunghezzaRecord = 0);
    // Opens and reads a file; throws ErroreLetturaBinaria when it cannot be
    // opened.
    static LettoreBinario DaFile(const std::string& percorso, std::size_t lunghezzaRecord = 0);

    Long LeggiLong();
    Integer LeggiInteger();
    Single LeggiSingle();
    // The four bytes of a value as stored (for values kept bit for bit).
    std::uint32_t Leggi32();
    // A fixed text of n single-byte characters, as UTF-8 (blanks kept).
    std::string LeggiTestoFisso(std::size_t n);
    // A variable text: 16-bit length, then the characters; as UTF-8.
    std::string LeggiTestoVariabile();
    // n raw bytes (a stored record).
    std::string LeggiByte(std::size_t n);

    // By records: the next read starts at record `numero` (1-based).
    void VaiARecord(long numero);
    // By records: skips n whole records (n >= 0); sequentially: n bytes.
    // Skipping past the end of the file is a read error.
    void Salta(std::size_t n);

    bool PerRecord() const { return record_ > 0; }
    std::size_t LunghezzaRecord() const { return record_; }
    // By records: 1-based number of the record that the next read takes.
    long Record() const;
    // Byte offset of the next read.
    std::size_t Posizione() const { return pos_; }
    std::size_t Dimensione() const { return dati_.size(); }
    // Bytes from the next read to the end of the file.
    std::size_t ByteRimasti() const { return pos_ < dati_.size() ? dati_.size() - pos_ : 0; }
    // By records: records that start before the end of the file, counted
    // from the next one; sequentially the bytes left.
    std::size_t RecordRimasti() const;
    const std::string& Nome() const { return nome_; }

    [[noreturn]] void Errore(const std::string& descrizione) const;

private:
    // Returns the offset of an item of n bytes at the current position and
    // moves past it (to the next record when reading by records).
    std::size_t Prendi(std::size_t n, const char* cosa);

    std::string dati_;
    std::string nome_;
    std::size_t record_;
    std::size_t pos_ = 0;
};

}  // namespace vantora
