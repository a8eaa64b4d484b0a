/*
 * Converts a soils database between its file, a plain run of 204-byte records with no header, and
 * a vector of soils numbered from 1. Reading goes from the file's length to a record count, then
 * to the bytes, then to one soil per record; writing builds the whole content in memory before the
 * file is replaced. The functions that touch the disk show their own messages, while the
 * conversion from bytes only returns its text. A failed read leaves the caller's soils as they
 * were.
 */
#include "soils/trn_file.h"

#include <exception>
#include <filesystem>
#include <new>

#include "core/numtext.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/folders.h"
#include "core/stored_forms.h"
#include "exchange/strat_block.h"

namespace vantora {
namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

std::string TestoLimite(const std::string& nome) {
    const std::string limite = std::to_string(kMassimoTerreniFile);
    return Inglese() ? nome + ": the file holds more than " + limite + " soils, the limit of a soils database."
                     : nome + ": il file contiene più di " + limite + " terreni, il limite di un database dei terreni.";
}

// `motivo`: the system's reason, " (permesso negato)", or empty.
std::string TestoIlleggibile(const std::string& nome, const std::string& motivo = {}) {
    return Inglese() ? "The soils database " + nome + " cannot be read" + motivo + "."
                     : "Impossibile leggere il database dei terreni " + nome + motivo + ".";
}

// Expects a length that is not a multiple of the record size, and the count `n` that
// NumeroRecordTerreni gave for it. 310 bytes give 2 soils and 98 zero bytes added; 300 bytes give
// 1 soil and 96 bytes dropped.
std::string TestoLunghezza(const std::string& nome, std::uint64_t lunghezza, std::uint64_t n) {
    const std::uint64_t pieni = lunghezza / kByteTerreno;
    const std::string l = std::to_string(lunghezza);
    const std::string letti = std::to_string(n);
    if (n > pieni) {
        const std::string zeri = std::to_string(n * kByteTerreno - lunghezza);
        return Inglese() ? nome + ": the length of " + l + " bytes is not a multiple of 204; the incomplete last "
                               "record was completed with " + zeri + " zero bytes (" + letti + " soils read)."
                         : nome + ": la lunghezza di " + l + " byte non è multipla di 204; l'ultimo record "
                               "incompleto è stato completato con " + zeri + " byte a zero (" + letti +
                               " terreni letti).";
    }
    // Here `n` equals the number of full records, so the unsigned subtraction cannot wrap.
    const std::string scarto = std::to_string(lunghezza - n * kByteTerreno);
    return Inglese() ? nome + ": the length of " + l + " bytes is not a multiple of 204; the last " + scarto +
                           " bytes were dropped (" + letti + " soils read)."
                     : nome + ": la lunghezza di " + l + " byte non è multipla di 204; gli ultimi " + scarto +
                           " byte sono stati scartati (" + letti + " terreni letti).";
}

// Shows the text and returns it as ErroreMostrato, unlike the plain Errore of TerreniDaByte, whose
// text still has to be shown.
Esito Fallisci(const std::string& testo) {
    MostraMessaggio(testo, TitoloAvviso(), Icona::Avviso);
    return Esito::ErroreMostrato(testo);
}

}  // namespace

// Rounds the length to the nearest number of records, a tie going to the even count: 306 bytes
// (one and a half records) give 2, and 510 (two and a half) also give 2. Fewer than 103 bytes give
// 0.
std::uint64_t NumeroRecordTerreni(std::uint64_t lunghezza) {
    const std::uint64_t q = lunghezza / kByteTerreno;
    const std::uint64_t r = lunghezza % kByteTerreno;
    const std::uint64_t meta = kByteTerreno / 2;
    if (r > meta) return q + 1;
    if (r < meta) return q;
    return q % 2 == 0 ? q : q + 1;
}

// Works on a local result and moves it to `letti` at the end, so an error or exception leaves
// `letti` untouched. Empty content succeeds with no soils and no warning.
Esito TerreniDaByte(std::string_view contenuto, const std::string& nome, TerreniLetti& letti) {
    try {
        const std::uint64_t n = NumeroRecordTerreni(contenuto.size());
        if (n > static_cast<std::uint64_t>(kMassimoTerreniFile)) return Esito::Errore(TestoLimite(nome));
        TerreniLetti nuovi;
        nuovi.numero = static_cast<Long>(n);
        nuovi.terreni.ridimensiona(nuovi.numero);
        for (Long k = 1; k <= nuovi.numero; ++k) {
            const std::size_t inizio = static_cast<std::size_t>(k - 1) * kByteTerreno;
            ByteTerreno record{};  // a record cut short by the end of the file is completed with zeros
            // Cannot wrap: the count is rounded up only when part of a last record exists, so
            // `inizio` lies inside the content.
            const std::size_t disponibili = std::min(kByteTerreno, contenuto.size() - inizio);
            for (std::size_t i = 0; i < disponibili; ++i) record[i] = static_cast<std::uint8_t>(contenuto[inizio + i]);
            nuovi.terreni[k] = TerrenoDaByte(record.data());
            nuovi.terreni[k].Nome = FormaNome(nuovi.terreni[k].Nome.str());
        }
        if (contenuto.size() % kByteTerreno != 0) nuovi.avviso = TestoLunghezza(nome, contenuto.size(), n);
        letti = std::move(nuovi);
        return Esito::Ok();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, to give a readable text instead of the
        // library's.
        return Esito::Errore(TestoIlleggibile(nome));
    } catch (const std::exception& e) {
        return Esito::Errore(nome + ": " + e.what());
    }
}

Esito LeggiFileTerreni(const std::string& percorso, TerreniLetti& letti) {
    const std::string sistema = PercorsoDiSistema(percorso);
    std::error_code errore;
    const std::uintmax_t lunghezza = std::filesystem::file_size(sistema, errore);
    if (errore) return Fallisci(TestoIlleggibile(percorso, " (" + DescrizioneErrore(errore.value()) + ")"));
    // A long file is refused before it is read.
    if (NumeroRecordTerreni(lunghezza) > static_cast<std::uint64_t>(kMassimoTerreniFile))
        return Fallisci(TestoLimite(percorso));
    // TerreniDaByte counts again from the bytes actually read, whose number may differ from the
    // size asked for above.
    const auto dati = LeggiFileBinario(sistema);
    if (!dati) return Fallisci(TestoIlleggibile(percorso, MotivoNonApribile(sistema)));
    TerreniLetti nuovi;
    const Esito esito = TerreniDaByte(*dati, percorso, nuovi);
    if (!esito) return Fallisci(esito.messaggio);
    // An odd length is only a warning: the soils are still delivered.
    if (!nuovi.avviso.empty()) MostraMessaggio(nuovi.avviso, TitoloAvviso(), Icona::Avviso);
    letti = std::move(nuovi);
    return Esito::Ok();
}

// `terreni` must hold positions 1 to `numero`; zero or a negative count gives an empty string.
std::string ByteFileTerreni(const Vettore<Terreno>& terreni, Long numero) {
    std::string out;
    if (numero <= 0) return out;
    out.reserve(static_cast<std::size_t>(numero) * kByteTerreno);
    for (Long k = 1; k <= numero; ++k) {
        const ByteTerreno b = FormaMemorizzata(terreni[k]);
        out.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return out;
}

Esito ScriviFileTerreni(const std::string& percorso, const Vettore<Terreno>& terreni, Long numero) {
    const std::string intestazione = Inglese() ? "The soils database " + percorso + " could not be saved."
                                               : "Impossibile salvare il database dei terreni " + percorso + ".";
    // The same limit as in reading, so a database too long to be loaded again is not written.
    if (numero > kMassimoTerreniFile) return Fallisci(intestazione + "\n" + TestoLimite(percorso));
    std::string contenuto;
    try {
        contenuto = ByteFileTerreni(terreni, numero);
    } catch (const std::exception& e) {
        return Fallisci(intestazione + "\n" + e.what());
    }
    // Reached only with the complete content, so a failed conversion leaves the existing file
    // alone.
    const Esito esito = SostituisciFile(percorso, contenuto);
    if (!esito) return Fallisci(intestazione + "\n" + esito.messaggio);
    return Esito::Ok();
}

std::string PercorsoPrototipo(bool inglese) {
    return CartellaProgramma() + (inglese ? "\\Data\\prototype.trn" : "\\Data\\prototipo.trn");
}

}  // namespace vantora
