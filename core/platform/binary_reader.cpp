/*
 * Decodes numbers and texts from a file's bytes, held whole in memory in dati_. Each typed read
 * asks Prendi for the offset of its item; Prendi checks the bounds, moves pos_ on and returns the
 * old position, from which the read assembles its value. pos_ is the only state that changes, so
 * the order of calls decides what is decoded. Errore reports the current pos_, so the checks run
 * before it moves and a failed read leaves the position unchanged.
 */
#include "core/platform/binary_reader.h"

#include <bit>

#include "core/numtext.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"

namespace vantora {

// `file` goes to the base without std::move because messaggio_ still reads it afterwards.
ErroreLetturaBinaria::ErroreLetturaBinaria(std::string file, long posizione, bool perRecord,
                                           const std::string& descrizione)
    : ErroreLettura(file, posizione, descrizione),
      perRecord_(perRecord),
      messaggio_(InLingua("Errore di lettura del file ", "Error reading the file ") + file +
                 (perRecord ? ", record " : ", byte ") + std::to_string(posizione) + ": " + descrizione) {}

LettoreBinario::LettoreBinario(std::string contenuto, std::string nome, std::size_t lunghezzaRecord)
    : dati_(std::move(contenuto)), nome_(std::move(nome)), record_(lunghezzaRecord) {}

LettoreBinario LettoreBinario::DaFile(const std::string& percorso, std::size_t lunghezzaRecord) {
    auto dati = LeggiFileBinario(percorso);
    // No reader exists yet to call Errore, so the position given is that of the first item: record
    // 1, or byte 0.
    if (!dati)
        throw ErroreLetturaBinaria(percorso, lunghezzaRecord > 0 ? 1 : 0, lunghezzaRecord > 0,
                                   InLingua("impossibile aprire il file", "cannot open the file") +
                                       MotivoNonApribile(percorso));
    return LettoreBinario(std::move(*dati), percorso, lunghezzaRecord);
}

long LettoreBinario::Record() const {
    if (record_ == 0) return 0;
    return static_cast<long>(pos_ / record_) + 1;
}

std::size_t LettoreBinario::RecordRimasti() const {
    const std::size_t resto = ByteRimasti();
    if (record_ == 0) return resto;
    // Rounds up so that a partial last record counts: 300 bytes left in records of 252 give (300 +
    // 251) / 252 = 2.
    return (resto + record_ - 1) / record_;
}

void LettoreBinario::Errore(const std::string& descrizione) const {
    if (record_ > 0) throw ErroreLetturaBinaria(nome_, Record(), true, descrizione);
    throw ErroreLetturaBinaria(nome_, static_cast<long>(pos_), false, descrizione);
}

std::size_t LettoreBinario::Prendi(std::size_t n, const char* cosa) {
    if (record_ > 0 && n > record_)
        Errore(std::string(cosa) + " più lungo del record (" + std::to_string(n) + " byte)");
    // pos_ may already lie past the end, where the unsigned subtraction would wrap, so that is
    // tested first. Comparing n with the difference also avoids overflow in pos_ + n.
    if (pos_ > dati_.size() || n > dati_.size() - pos_) Errore(std::string("fine del file prima di ") + cosa);
    const std::size_t inizio = pos_;
    pos_ = record_ > 0 ? inizio + record_ : inizio + n;
    return inizio;
}

std::uint32_t LettoreBinario::Leggi32() {
    const std::size_t p = Prendi(4, "un valore di 4 byte");
    std::uint32_t v = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the others.
    // Bytes 10 27 00 00 give 0x2710, that is 10000.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(dati_[p + i])) << (8 * i);
    return v;
}

Long LettoreBinario::LeggiLong() { return static_cast<Long>(Leggi32()); }

Single LettoreBinario::LeggiSingle() { return std::bit_cast<Single>(Leggi32()); }

Integer LettoreBinario::LeggiInteger() {
    const std::size_t p = Prendi(2, "un intero di 2 byte");
    const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(dati_[p]) |
                                              static_cast<unsigned char>(dati_[p + 1]) << 8);
    return static_cast<Integer>(v);
}

std::string LettoreBinario::LeggiTestoFisso(std::size_t n) {
    const std::size_t p = Prendi(n, "un testo");
    // n counts stored bytes; the result can be longer, as byte E8 becomes the two bytes C3 A8.
    return Cp1252ToUtf8(std::string_view(dati_).substr(p, n));
}

std::string LettoreBinario::LeggiByte(std::size_t n) {
    const std::size_t p = Prendi(n, "un record");
    return dati_.substr(p, n);
}

std::string LettoreBinario::LeggiTestoVariabile() {
    // The length and the characters form one item: by records both lie in
    // the same record.
    if (pos_ > dati_.size() || dati_.size() - pos_ < 2)
        Errore(InLingua("fine del file prima di un testo", "end of the file before a text"));
    const std::size_t lunghezza = static_cast<unsigned char>(dati_[pos_]) |
                                  static_cast<std::size_t>(static_cast<unsigned char>(dati_[pos_ + 1])) << 8;
    // One call takes length and characters together, since a separate Prendi(2) would jump to the
    // next record. With records of 252 bytes the longest text is therefore 250.
    const std::size_t p = Prendi(2 + lunghezza, "un testo");
    return Cp1252ToUtf8(std::string_view(dati_).substr(p + 2, lunghezza));
}

void LettoreBinario::VaiARecord(long numero) {
    if (record_ == 0 || numero < 1)
        Errore(InLingua("record " + std::to_string(numero) + " non valido",
                        "record " + std::to_string(numero) + " not valid"));
    // The end of the file is not checked here: a record beyond it fails at the next read, which
    // names that record.
    pos_ = static_cast<std::size_t>(numero - 1) * record_;
}

void LettoreBinario::Salta(std::size_t n) {
    if (n == 0) return;
    const std::size_t passo = record_ > 0 ? record_ : 1;
    // The last record skipped must at least start inside the file; a partial
    // last record is allowed, as the unused tail of a record may be missing.
    if (n > RecordRimasti()) {
        // Names the last record to be skipped: from record 3 with n = 4, record 6.
        if (record_ > 0)
            Errore(InLingua("fine del file prima del record ", "end of the file before record ") +
                   std::to_string(Record() + static_cast<long>(n) - 1));
        Errore(InLingua("fine del file", "end of the file"));
    }
    // The check above bounds the product. After a partial last record pos_ lies past the end, and
    // ByteRimasti then gives 0.
    pos_ += n * passo;
}

}  // namespace vantora
