/*
 * Loads project archives from disk, reading the binary layout itself and passing files whose head
 * gives version 6 or above to the text reader. A binary load takes a snapshot of the project,
 * empties it, then fills the global model, settings and results straight from one sequential
 * reader, so the order of the reads is the file format itself. A failure in the model restores the
 * snapshot, while a read error in the results drops only the results. After the reading come the
 * conversion of the combination rows, the pile sections and the soil database. The file also
 * remembers which archive the job came from, for later saves.
 */
#include "archive/binary_archive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/text_archive.h"
#include "archive/staging.h"
#include "core/combinations.h"
#include "core/lists.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/outlines.h"
#include "core/physical_ranges.h"
#include "core/platform/binary_reader.h"
#include "core/platform/blocco_archivio.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/setting_factors.h"
#include "core/stored_forms.h"
#include "exchange/geot.h"
#include "exchange/mats.h"
#include "exchange/settings_block.h"
#include "exchange/soils_merge.h"
#include "exchange/strat_block.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"

namespace vantora {

namespace {

bool Inglese() { return Mod.LinguaInglese != 0; }

// Counts that the old program kept in 16-bit integers.
constexpr Long kMaxConteggio16 = 32767;
// Highest upper bound accepted for an array of the file (its elements are
// also checked against the bytes left).
constexpr long long kMaxLimiteArray = 1 << 24;
// The old program's arrays start at 0 or at 1; a larger lower bound would
// only make the reader allocate room for elements the file does not hold.
constexpr Long kMaxLimiteInferiore = 1;

// Size of the separator blocks between sections; their content is skipped unread by Marcatori, so
// a wrong number of them shifts everything read afterwards.
constexpr std::size_t kMarcatore = 40;
// Length of the archive head and of the second head that opens the results. The version number is
// taken from byte 8 of the first and from character 10 of the second.
constexpr std::size_t kTesta = 15;

// Minimum stored sizes, used to check a count against the bytes left.
constexpr std::size_t kMinElemento = 326 + 4 * 2 + 136;
// 4 skipped bytes, 4 for the number, 2 for each of two empty texts and 7 values of 4 bytes: 4 + 4
// + 4 + 28 = 40. Like the sizes below, it must not exceed the smallest record LeggiRiga can meet,
// or valid files would be refused.
constexpr std::size_t kMinRiga = 40;
// Number and three coordinates (16), the descriptor of an empty load array (2) and the reserved
// tail that LeggiNodo skips (84).
constexpr std::size_t kMinNodo = 16 + 2 + 84;
// Nine fields of 4 bytes, as LeggiRisultati reads them; the record has no variable part, so this
// is its exact size.
constexpr std::size_t kByteRisultatoWinkler = 36;
// Element number (4), an empty note (2), then 34 fields of 4 bytes: the error code, 11 named
// values and 22 coefficients.
constexpr std::size_t kMinRisultatoPortanza = 4 + 2 + 34 * 4;
// One Long, two Integers and seven Singles: 4 + 4 + 28.
constexpr std::size_t kByteCombElemento = 36;
constexpr std::size_t kByteMacroPlatea = 8;
constexpr std::size_t kByteTestataCed = 8;
// The single fields of the cell take 26 bytes (three Longs, a text of 10 and a Single); the other
// 16 are the point numbers.
constexpr std::size_t kByteCellaMappa = 42;
// The fixed fields take 66 bytes and each of the nine arrays at least the 2 bytes of an empty
// descriptor: 84 in all.
constexpr std::size_t kMinPuntoCed = 4 + 4 + 40 + 10 + 4 + 4 + 9 * 2;
// Four Longs, three empty arrays, two Singles, an empty array, a Single and two more empty arrays,
// in the order of LeggiWinklerPalo: 40 bytes.
constexpr std::size_t kMinWinklerPalo = 16 + 3 * 2 + 8 + 2 + 4 + 2 + 2;
constexpr std::size_t kMinRisultatoPali = 8 + 2 + 11 * 4 + 2 + 2;
// Two coordinates and 18 arrays that may all be empty, 44 bytes; LeggiRisultatoPali passes it as
// the element size of the pile array.
constexpr std::size_t kMinRisultatoPalo = 8 + 18 * 2;

// Ends the read with an error placed at `posizione`. Callers note the position before reading a
// value, so that the message points at the value and not at the byte after it. Thrown while the
// model is read it refuses the archive; thrown while the results are read it costs only the
// results.
[[noreturn]] void ErroreA(const LettoreBinario& r, std::size_t posizione, const std::string& descrizione) {
    throw ErroreLetturaBinaria(r.Nome(), static_cast<long>(posizione), false, descrizione);
}

// A description in the program's language.
std::string T(const std::string& italiano, const std::string& inglese) { return Inglese() ? inglese : italiano; }

// The name of a count or an array of the archive, for the messages, in the
// program's language.
std::string Nome(const char* cosa) {
    // The Italian text is both the key and the Italian output, compared byte by byte: a name
    // changed at a call and not here would appear in Italian inside an English message.
    static const std::pair<const char*, const char*> kNomi[] = {
        {"blocchi", "blocks"},
        {"nodi di platea", "mat nodes"},
        {"elementi", "elements"},
        {"risultati Winkler", "Winkler results"},
        {"risultati Winkler dei pali", "Winkler results of the piles"},
        {"risultati dei pali", "pile results"},
        {"elementi dei risultati di portanza", "elements of the bearing results"},
        {"combinazioni dei risultati di portanza", "combinations of the bearing results"},
        {"macro-platee", "macro-mats"},
        {"combinazioni delle macro-platee", "combinations of the macro-mats"},
        {"combinazioni dei cedimenti", "settlement combinations"},
        {"celle della mappa dei cedimenti", "cells of the settlement map"},
        {"punti di cedimento", "settlement points"},
        {"delle stazioni", "of the stations"},
        {"dei valori di stazione", "of the station values"},
        {"dei carichi di nodo", "of the node loads"},
        {"dei codici di errore", "of the error codes"},
        {"delle quote", "of the levels"},
        {"dei carichi netti", "of the net loads"},
        {"delle profondit\xC3\xA0", "of the depths"},
        {"dei rapporti di tensione", "of the stress ratios"},
        {"dei cedimenti", "of the settlements"},
        {"dei cedimenti liberi", "of the free settlements"},
        {"dei moduli orizzontali", "of the horizontal moduli"},
        {"dei moduli verticali", "of the vertical moduli"},
        {"dei cedimenti dei pali", "of the pile settlements"},
        {"dei valori riservati", "of the reserved values"},
        {"dei profili di tensione", "of the stress profiles"},
        {"delle tensioni", "of the stresses"},
        {"dei pali", "of the piles"},
        {"dei codici", "of the codes"},
        {"degli stati verticali", "of the vertical states"},
        {"degli stati orizzontali", "of the horizontal states"},
        {"dei testi", "of the texts"},
        {"dei valori per combinazione", "of the values by combination"},
        {"dei meccanismi", "of the mechanisms"},
        {"dei carichi limite", "of the limit loads"},
    };
    if (Inglese())
        for (const auto& [italiano, inglese] : kNomi)
            if (std::string_view(cosa) == italiano) return inglese;
    // Names without an entry, such as the arrays "X" and "Y", come back unchanged in both
    // languages.
    return cosa;
}

// A Long count at the current position: 0..massimo and, at `minimo` bytes
// each, within the bytes left after it.
Long LeggiConteggio(LettoreBinario& r, const char* cosa, Long massimo, std::size_t minimo) {
    // Kept before the read because both errors below must name the first byte of the count.
    const std::size_t pos = r.Posizione();
    const Long n = r.LeggiLong();
    if (n < 0 || n > massimo)
        ErroreA(r, pos, T("numero di " + Nome(cosa) + " non valido (", "number of " + Nome(cosa) + " not valid (") +
                            std::to_string(n) + ")");
    // The product is taken in 64 bits, so a huge count cannot wrap round and pass: 100 records of
    // 36 bytes need 3600 bytes left. With `minimo` 0 this test is skipped, and the caller has to
    // compare the combined size of its tables itself, as LeggiPortanza and LeggiCedimenti do.
    if (minimo > 0 && static_cast<unsigned long long>(n) * minimo > r.ByteRimasti())
        ErroreA(r, pos, T("numero di ", "number of ") + Nome(cosa) + " (" + std::to_string(n) +
                            T(") oltre la fine del file", ") beyond the end of the file"));
    return n;
}

// --- Array descriptors --------------------------------------------------------

// Bounds of one stored array: dimensions in index order (first index first).
struct Limiti {
    // With 0 the two arrays below keep their zeros and Superiore has no meaning, so the callers
    // test this first.
    int dimensioni = 0;                  // 0: empty array
    std::array<long long, 2> inferiore{};
    std::array<long long, 2> conteggio{};
    // Last valid index, not the count: five items from 0 end at 4, five items from 1 end at 5.
    long long Superiore(int i) const { return inferiore[i] + conteggio[i] - 1; }
};

// A descriptor of `attese` dimensions (or 0), each element taking at least
// `minimo` bytes; the elements must fit in the bytes left.
Limiti LeggiDescrittore(LettoreBinario& r, int attese, std::size_t minimo, const char* cosa) {
    // Stored form: a 2-byte number of dimensions, then for each dimension its item count and its
    // lower bound, 4 bytes each. An empty array is the 2 bytes alone, which is why the minimum
    // record sizes count 2 for each array.
    const std::size_t pos = r.Posizione();
    const Integer d = r.LeggiInteger();
    Limiti l;
    if (d == 0) return l;
    if (d != attese)
        ErroreA(r, pos, T("matrice ", "array ") + Nome(cosa) +
                            T(": numero di dimensioni non valido (", ": number of dimensions not valid (") +
                            std::to_string(d) + ")");
    l.dimensioni = d;
    unsigned long long totale = 1;
    // The last dimension's pair comes first.
    for (int k = d - 1; k >= 0; --k) {
        const Long n = r.LeggiLong();
        const Long basso = r.LeggiLong();
        // The sum is made in 64 bits because a count near the top of a Long would overflow it. The
        // test runs before anything is allocated, so a corrupt count never becomes a request for
        // memory.
        if (n < 1 || basso < 0 || basso > kMaxLimiteInferiore || static_cast<long long>(basso) + n - 1 > kMaxLimiteArray)
            ErroreA(r, pos, T("matrice ", "array ") + Nome(cosa) + T(": limiti non validi (", ": bounds not valid (") +
                                std::to_string(n) + T(" elementi da ", " items from ") + std::to_string(basso) + ")");
        l.conteggio[k] = n;
        l.inferiore[k] = basso;
        // After the test above each count is at most about 16.8 million, so the product of two
        // cannot overflow 64 bits; the test on the total below relies on this.
        totale *= static_cast<unsigned long long>(n);
    }
    if (totale > static_cast<unsigned long long>(kMaxLimiteArray) || totale * minimo > r.ByteRimasti())
        ErroreA(r, pos, T("matrice ", "array ") + Nome(cosa) +
                            T(": elementi oltre la fine del file", ": items beyond the end of the file"));
    return l;
}

// Reads a one-dimensional array, calling `leggi` once per item in file order; `leggi` must consume
// exactly one item, since nothing separates them. The file's own indices are kept: bounds 0 to 4
// fill slots 0 to 4, bounds 1 to 5 fill slots 1 to 5.
template <typename T, typename F>
void LeggiVettore(LettoreBinario& r, Vettore<T>& v, std::size_t minimo, const char* cosa, F leggi) {
    const Limiti l = LeggiDescrittore(r, 1, minimo, cosa);
    if (l.dimensioni == 0) {
        // An empty array in the file also empties the target, so no earlier content survives in
        // it.
        v.svuota();
        return;
    }
    // Sized by the upper bound and not by the item count; with a lower bound of 1, slot 0 keeps
    // its default value.
    v.ridimensiona(static_cast<Long>(l.Superiore(0)));
    for (long long i = l.inferiore[0]; i <= l.Superiore(0); ++i) v[static_cast<Long>(i)] = leggi();
}

// The two-dimensional counterpart of LeggiVettore. For bounds 1 to 2 by 1 to 3 the descriptor
// holds the pair of the 3 before that of the 2, while the items come as (1,1), (2,1), (1,2) and so
// on; reading row by row would transpose the table without any error.
template <typename T, typename F>
void LeggiMatrice(LettoreBinario& r, Matrice<T>& m, std::size_t minimo, const char* cosa, F leggi) {
    const Limiti l = LeggiDescrittore(r, 2, minimo, cosa);
    if (l.dimensioni == 0) {
        m = Matrice<T>();
        return;
    }
    m.ridimensiona(static_cast<Long>(l.Superiore(0)), static_cast<Long>(l.Superiore(1)));
    // The first index varies fastest.
    for (long long j = l.inferiore[1]; j <= l.Superiore(1); ++j)
        for (long long i = l.inferiore[0]; i <= l.Superiore(0); ++i) m(static_cast<Long>(i), static_cast<Long>(j)) = leggi();
}

// --- Version numbers ------------------------------------------------------------

// The number held in a text, read as the old program's Val: blanks, tabs
// and line feeds skipped wherever they stand, reading stops at the first
// character that cannot continue the number, no digits give 0; rounded to
// the nearest whole number, halves to even.
double NumeroDaTesto(std::string_view t) {
    // For " 4.0 b" the blanks go first, leaving "4.0b"; the scan stops at the "b" and "4.0" gives
    // 4. A second point stops the scan as well.
    std::string s;
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool cifre = false, punto = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            num += c;
            cifre = true;
        } else if (c == '.' && !punto) {
            num += c;
            punto = true;
        } else {
            break;
        }
    }
    // A sign or a point alone leaves `num` non-empty but without a digit; it counts as 0 and not
    // as a failure.
    if (!cifre) return 0;
    // std::from_chars takes a minus but refuses a leading plus, which would otherwise turn "+4"
    // into 0.
    if (!num.empty() && num[0] == '+') num.erase(0, 1);
    double v = 0;
    const auto [fine, errore] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (errore != std::errc()) return 0;
    (void)fine;
    // So "4.5" gives 4 and "5.5" gives 6. The rounded value decides between the binary and the
    // text reader, so a change of rounding would move files from one to the other.
    return std::nearbyint(v);  // default rounding mode: halves to even
}

// Clamps before the cast, since converting a double outside the range of a 16-bit integer is
// undefined: 40000 gives 32767.
Integer ComeVersione(double v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<Integer>(v);
}

// The fresh project a binary load reads into: the settings as a fresh start
// gives them (a stored 0 keeps that value), the model, the results, the
// pile archive with its curves and the pile sections empty.
void PreparaProgettoVuoto() {
    // Runs only after the caller has taken its snapshot of the project, because from here on the
    // previous project exists nowhere else.
    ImpostazioniComeAvvio();
    SvuotaProgettoCaricato();
    // What the old format replaces besides: the stratigraphies with their
    // layers and soils, the mat tables and the derived lists.
    const Modello vuoto;
    // Fields are copied one at a time from a default model. Assigning the whole of it would also
    // reset session values such as LinguaInglese and ModoInterazione, which do not belong to the
    // project being loaded.
    Modello& m = Mod;
    m.Stratigrafie = vuoto.Stratigrafie;
    m.NumStratigrafie = 0;
    m.UltimoIdStratigrafia = 0;
    m.MaxIdStratigrafie = 0;
    m.StratigrafiaCorrente = 0;
    m.Strati = vuoto.Strati;
    m.TerreniArchivio = vuoto.TerreniArchivio;
    m.OrigineTerreniArchivio = vuoto.OrigineTerreniArchivio;
    m.NumPlatee = 0;
    m.GusciPerPlatea = vuoto.GusciPerPlatea;
    m.ProprietaPlatee = vuoto.ProprietaPlatee;
    m.ElencoCmbPlatee = vuoto.ElencoCmbPlatee;
    m.FlagCombinazioneA2 = 0;
    m.ElencoElementiSup = vuoto.ElencoElementiSup;
    m.NumeroElementiSup = 0;
    m.ElencoMacroElementi = vuoto.ElencoMacroElementi;
    m.NumeroMacroElementi = 0;
}

// --- The binary reader ------------------------------------------------------------

struct RigaVecchia {
    // One combination row as stored, its kinds still as texts. ConvertiRighe turns the rows into
    // CombElemento once all elements are known, because the target matrix needs the highest number
    // of rows of an element.
    Long Numero = 0;
    std::string Sisma;
    std::string Tipo;
    // In order: EccB, EccL, TB, TL, N, TTmin, TTmax. ConvertiRighe picks them by position.
    std::array<Single, 7> Valori{};
};

// True for "PAL" and for "PLP 4" to "PLP 10" only; other PLP types keep their row texts as stored.
// LeggiGruppo asks it for the second element group alone.
bool TipoPaloConRigheSLU(const std::string& tipo) {
    const std::string t = Rifila(tipo);
    return t == "PAL" || t == "PLP 4" || t == "PLP 5" || t == "PLP 6" || t == "PLP 7" || t == "PLP 8" || t == "PLP 9" ||
           t == "PLP 10";
}

// Turns the text of a row into the combination code. A text not listed gives 0, the same as
// "T.Amm.". `a2` is set by "SLU A2" and never cleared here, so one variable passed through all
// rows tells whether any of them had it.
Integer TipoDaRiga(const std::string& t, bool& a2) {
    if (t == "T.Amm.") return 0;
    if (t == "SLU" || t == "SLU A1") return 1;
    if (t == "SLE R") return 2;
    if (t == "SLE F") return 3;
    if (t == "SLE P") return 4;
    if (t == "SLD") return 6;
    if (t == "SLU A2") {
        a2 = true;
        return 9;
    }
    return 0;
}

// Reads one binary archive after its head, writing directly into Mod, Imp and Ris. It keeps
// references to the reader and to the outcome, which must outlive it, and it serves for one read,
// since the element count and the offsets accumulate. It does not restore the model on failure:
// that is left to LeggiArchivioBinInterno.
class LettoreVecchioArchivio {
public:
    LettoreVecchioArchivio(LettoreBinario& r, Integer versione, EsitoArchivio& esito)
        : r_(r), versione_(versione), esito_(esito) {}

    // LeggiModello stands outside the try on purpose: its errors must reach the caller, which
    // restores the previous project, while those of LeggiRisultati are absorbed here.
    void Leggi() {
        LeggiModello();
        // Set before the results are tried. LeggiRisultati clears it at its very end or replaces
        // it for an older sub-version, so any exit in between leaves the text that says the model
        // was passed and the rest was not.
        esito_.stato = kStatoDatiSuperati;
        try {
            // Tables go into Ris one by one: a damage in the bearing block comes after the Winkler
            // results were already stored. The handler therefore drops all results instead of
            // keeping those read so far.
            LeggiRisultati();
        } catch (const ErroreLettura& e) {
            // The model is whole: its results are dropped, the load goes on
            // with the steps that follow the reading.
            ScartaRisultati();
            esito_.file = e.file();
            // For a binary file the error's riga() carries the byte offset, so it goes into
            // posizione and the line number of the outcome stays 0.
            esito_.posizione = e.riga();
            esito_.descrizione = DescriviErroreLettura(e);
            esito_.messaggio = (Inglese() ? "Damaged archive: the results of the archive could not be read and were dropped; "
                                            "the model was read whole.\n"
                                          : "Archivio danneggiato: i risultati dell'archivio non sono leggibili e sono stati "
                                            "scartati; il modello è stato letto per intero.\n") +
                               esito_.descrizione;
            // Dropped for a damage, not for the archive's age.
            esito_.stato = kStatoDatiSuperati;
        }
        // The question comes before ConvertiRighe, which looks at Mod.Normativa to decide on its
        // warning. It is asked even when the results were dropped.
        if (versione_ < 4) ChiediNormativa();
        ConvertiRighe();
        SezioniDeiPali();
    }

private:
    // Skips `n` separator blocks: 2 means 80 bytes.
    void Marcatori(int n) { r_.Salta(kMarcatore * static_cast<std::size_t>(n)); }

    // Reads the model part from the first setting to the mat nodes. There are no tags to search
    // for: each read and each skip has to match the layout to the byte, and the branches on the
    // version follow fields that differ in size.
    void LeggiModello() {
        // Items 2 to 6: units, settings, parameters.
        Imp.IndiceUnitaLunghezza = r_.LeggiLong();
        Imp.FormatoImmagine = r_.LeggiLong();
        Imp.IndiceUnitaForza = r_.LeggiLong();
        Imp.IndiceUnitaLunghezzaScambio = r_.LeggiLong();
        Imp.IndiceUnitaForzaScambio = r_.LeggiLong();
        DecodificaUnitaLunghezza();
        Marcatori(1);
        LeggiDatiGeneraliBin(r_, 0);
        const Single perc = r_.LeggiSingle();
        // A stored 0 leaves the value given by the fresh settings in PreparaProgettoVuoto.
        if (perc != 0) Imp.PercStatoTensionaleWinkler = perc;
        // Version 4 holds the parameter block and 280 further bytes; the others have 28 bytes
        // here.
        if (versione_ == 4) {
            LeggiParametriBin(r_);
            r_.Salta(70 * 4);
        } else {
            r_.Salta(7 * 4);
        }
        // Items 7 to 13.
        Marcatori(2);
        r_.Salta(156);
        Marcatori(2);
        // These blocks are counted only to step over them: 3 blocks skip 750 bytes. The check on
        // the count keeps the skip inside the file.
        const Long blocchi = LeggiConteggio(r_, "blocchi", kMaxConteggio16, 250);
        r_.Salta(static_cast<std::size_t>(blocchi) * 250);
        Marcatori(2);
        // Both numbers are checked only after the name that follows them, so their offset is kept
        // here; the id limit lies 4 bytes further on.
        const std::size_t posStrat = r_.Posizione();
        const Long numStrat = r_.LeggiLong();
        const Long maxId = r_.LeggiLong();
        // The name field is 256 characters wide in version 4 and 40 otherwise; the wrong width
        // would put the stratigraphies out of step.
        const std::string nome = r_.LeggiTestoFisso(versione_ == 4 ? 256 : 40);
        Mod.NomeArchivioStratigrafie = Rifila(nome);
        if (numStrat < 0 || numStrat > kMaxConteggio16)
            ErroreA(r_, posStrat,
                    T("numero di stratigrafie non valido (", "number of stratigraphies not valid (") +
                        std::to_string(numStrat) + ")");
        if (maxId < 0 || maxId > kMassimoIdStratigrafie)
            ErroreA(r_, posStrat + 4,
                    T("limite degli id di stratigrafia non valido (", "limit of the stratigraphy ids not valid (") +
                        std::to_string(maxId) + ")");
        // Compared with the bytes left before LeggiStratigrafieBin is called, so that a false
        // count is reported at its own offset.
        if (static_cast<unsigned long long>(numStrat) * kByteStratigrafia > r_.ByteRimasti())
            ErroreA(r_, posStrat,
                    T("numero di stratigrafie (", "number of stratigraphies (") + std::to_string(numStrat) +
                        T(") oltre la fine del file", ") beyond the end of the file"));
        // Item 14.
        LeggiStratigrafieBin(r_, numStrat, maxId);
        Mod.NumStratigrafie = numStrat;
        Mod.MaxIdStratigrafie = maxId;

        // Items 15 to 20: the three element groups.
        Marcatori(2);
        LeggiGruppo(false);
        Marcatori(2);
        // Only this group turns the "S.L.U.B" and "S.L.U.C" rows of piles into "SLU".
        LeggiGruppo(true);
        Marcatori(2);
        LeggiGruppo(false);

        // Items 21, 22: mat nodes.
        Marcatori(1);
        const Long nodi = LeggiConteggio(r_, "nodi di platea", kMaxConteggio16, kMinNodo);
        // Filled aside and moved into the model whole, with the count set beside it, so that
        // Mod.NumNodiPlatee and the table agree.
        Vettore<NodoPlatea> tabella(nodi);
        for (Long i = 1; i <= nodi; ++i) tabella[i] = LeggiNodo();
        Mod.NodiPlatee = std::move(tabella);
        Mod.NumNodiPlatee = nodi;
        Marcatori(2);

        Mod.NumElementi = numElementi_;
        ControllaNodiPlatee();
        // The stored selection is discarded, and the last element read becomes the current one (0
        // when the archive has none).
        for (Long i = 1; i <= Mod.NumElementi; ++i) Mod.Elementi[i].Selezionato = 0;
        Mod.ElementoCorrente = Mod.NumElementi;
    }

    // Every mat element names four of the nodes just read (the macro-mats are
    // built from their coordinates): an index outside them makes the model
    // unusable, and the failure gives the offset of the element's node
    // numbers. An archive without nodes keeps its mats without the mesh.
    // Called once Mod.NumElementi counts the elements read.
    void ControllaNodiPlatee() const {
        if (Mod.NumNodiPlatee == 0) return;
        const Long e = ElementoPlateaSenzaNodi();
        if (e == 0) return;
        // The offset is the one LeggiGruppo noted for this element; an element without one is
        // reported at byte 0.
        const std::size_t pos =
            static_cast<std::size_t>(e) < posNodiElementi_.size() ? posNodiElementi_[static_cast<std::size_t>(e)] : 0;
        ErroreA(r_, pos, TestoNodoPlateaFuori(e));
    }

    // Reads a count and that many elements, each followed by its combination rows, and appends
    // them after the groups read before: with 10 elements present, the first of this group becomes
    // element 11.
    void LeggiGruppo(bool sostituisciSLU) {
        const Long g = LeggiConteggio(r_, "elementi", kMaxConteggio16, kMinElemento);
        // Each group passed its own limit, but the groups together must also fit a 16-bit count.
        // Nothing was read since the count, hence the 4 bytes back to it.
        if (numElementi_ + g > kMaxConteggio16)
            ErroreA(r_, r_.Posizione() - 4,
                    T("numero complessivo di elementi oltre ", "total number of elements above ") +
                        std::to_string(kMaxConteggio16));
        // The table is given one slot past the last element: 10 elements read and 5 to come give
        // bound 16 with elements in 1 to 15. The resize must preserve the earlier groups. The rows
        // need 17 entries because index 0 is unused.
        Mod.Elementi.ridimensionaConservando(numElementi_ + 1 + g);
        righe_.resize(static_cast<std::size_t>(numElementi_ + 1 + g) + 1);
        for (Long k = 1; k <= g; ++k) {
            const Long j = numElementi_ + k;
            // Offset of the element's combination count, 130 bytes into the record: 10 + 4 + 40 +
            // 20 bytes of type, number, name and five sizes, then the stratigraphy header. A field
            // added before NumComb in LeggiElemento would change it.
            const std::size_t posComb = r_.Posizione() + 130;
            Elemento e = LeggiElemento();
            if (posNodiElementi_.size() <= static_cast<std::size_t>(j)) posNodiElementi_.resize(static_cast<std::size_t>(j) + 1);
            // Copied now because posNodi_ is overwritten by the next element; ControllaNodiPlatee
            // needs the offsets after all groups are read.
            posNodiElementi_[static_cast<std::size_t>(j)] = posNodi_;
            // Checked after the whole element, since the rows start only behind its closing part;
            // the bytes left at this point are those the rows can use.
            if (e.NumComb < 0 || e.NumComb > kMaxConteggio16 ||
                static_cast<unsigned long long>(e.NumComb) * kMinRiga > r_.ByteRimasti())
                ErroreA(r_, posComb,
                        T("numero di combinazioni dell'elemento non valido (",
                          "number of combinations of the element not valid (") +
                            std::to_string(e.NumComb) + ")");
            std::vector<RigaVecchia>& righe = righe_[static_cast<std::size_t>(j)];
            righe.clear();
            const bool palo = sostituisciSLU && TipoPaloConRigheSLU(e.Tipo.str());
            for (Long c = 1; c <= e.NumComb; ++c) {
                RigaVecchia riga = LeggiRiga();
                // As "SLU" the row gets code 1 in TipoDaRiga; left as it was, it would match no
                // text there and get 0.
                if (palo && (riga.Tipo == "S.L.U.B" || riga.Tipo == "S.L.U.C")) riga.Tipo = "SLU";
                righe.push_back(std::move(riga));
            }
            Mod.Elementi[j] = std::move(e);
        }
        numElementi_ += g;
    }

    Single S() { return r_.LeggiSingle(); }
    // A value that must lie in its physical range, named by its byte.
    Single S(const IntervalloFisico& intervallo) {
        // An out-of-range value here throws, which during the model refuses the whole archive.
        // Materiale below is the milder form, which keeps the value and leaves a warning.
        const std::size_t pos = r_.Posizione();
        const Single v = S();
        if (!NelIntervallo(intervallo, v)) ErroreA(r_, pos, FuoriIntervallo(intervallo, v));
        return v;
    }
    Long L() { return r_.LeggiLong(); }
    Integer I() { return r_.LeggiInteger(); }
    // The pile material of a pile element: outside its range it is kept as
    // read and noted with its byte (the pile runs refuse it).
    Single Materiale(const Elemento& e, const IntervalloFisico& intervallo) {
        const std::size_t pos = r_.Posizione();
        const Single v = S();
        // Elements without piles may hold anything in these fields and are not noted. The element
        // is only partly filled when this is asked, so the test can rest only on fields read
        // earlier, such as the type.
        if (ElementoConPali(e) && !NelIntervallo(intervallo, v)) {
            const bool inglese = Inglese();
            NotaAvvisoLettura("File " + r_.Nome() + ", byte " + std::to_string(pos) + ": " +
                              ValoreFuoriIntervallo(intervallo, v, inglese ? intervallo.nomeInglese : intervallo.nome));
        }
        return v;
    }

    // Reads one element in file order. Up to the station count it takes 326 bytes, then four
    // arrays of at least 2 bytes each and a closing part of 136, 470 in all. This is kMinElemento,
    // which has to follow any field added or removed here.
    Elemento LeggiElemento() {
        Elemento e;
        e.Tipo = r_.LeggiTestoFisso(10);
        e.Numero = L();
        e.Nome = r_.LeggiTestoFisso(40);
        e.B = S();
        e.H = S();
        e.L = S();
        e.LTravata = S();
        e.QuotaBase = S();
        {
            // The water level is tested after the header is decoded as a block, so its error names
            // the start of the header and not the level's own byte.
            const std::size_t pos = r_.Posizione();
            const std::string b = r_.LeggiByte(kByteStratigrafia);
            e.Strat = StratigrafiaDaByte(reinterpret_cast<const std::uint8_t*>(b.data()));
            e.Strat.Nome = FormaNome(e.Strat.Nome.str());
            if (!NelIntervallo(kIntervalloQuotaFalda, e.Strat.QuotaFalda))
                ErroreA(r_, pos, FuoriIntervallo(kIntervalloQuotaFalda, e.Strat.QuotaFalda));
        }
        e.NumComb = L();
        e.X1 = S();
        e.Y1 = S();
        e.X2 = S();
        e.Y2 = S();
        e.XC = S();
        e.YC = S();
        e.NumMacroPlatea = L();
        e.Area = S();
        e.Angolo = S();
        e.Selezionato = L();
        for (PuntoPiano& p : e.Vertici) {
            p.x = S();
            p.y = S();
        }
        // Noted for ControllaNodiPlatee: the mat nodes come later in the file, so the four numbers
        // cannot be checked yet.
        posNodi_ = r_.Posizione();
        for (Long& n : e.Nodi) n = L();
        e.AreaGuscio = S();
        // Both branches consume 4 bytes and only the check differs: a diameter is tested for pile
        // elements alone, whereas the length on the next line is tested for all elements.
        e.DiametroPalo = ElementoConPali(e) ? S(kIntervalloDiametroPalo) : S();
        e.LunghezzaPalo = S(kIntervalloLunghezzaPalo);
        e.DistanzaBordo = S();
        e.InterasseX = S();
        e.InterasseY = S();
        e.EPalo = Materiale(e, kIntervalloModuloPalo);
        e.PesoPalo = Materiale(e, kIntervalloPesoPalo);
        e.TrattoSvettante = S();
        e.DiametroBulbo = S();
        e.LunghezzaBulbo = S();
        e.SvincoloTesta = L();
        e.VincoloPiedeRot = L();
        e.VincoloPiedeOriz = L();
        e.VincoloPiedeVert = L();
        e.EffGruppoV = S();
        e.EffGruppoC = S();
        e.EffGruppoT = S();
        e.TipoPalo = L();
        // DatoPalo2 precedes DatoPalo1 in the file; reading them in the order of their names would
        // exchange the two codes.
        e.DatoPalo2 = L();  // first pile option code
        e.TipoIniezione = L();
        e.TipoTerreno = L();
        e.DatoPalo1 = L();  // second pile option code
        e.VincoloTesta = L();
        e.Gruppo = L();
        const std::size_t posStazioni = r_.Posizione() ;
        e.NumStazioni = L();
        if (e.NumStazioni < 0 || e.NumStazioni > kMaxLimiteArray)
            ErroreA(r_, posStazioni,
                    T("numero di stazioni non valido (", "number of stations not valid (") +
                        std::to_string(e.NumStazioni) + ")");

        // The four station arrays.
        {
            const std::size_t pos = r_.Posizione();
            Vettore<Single> stazioni;
            LeggiVettore(r_, stazioni, 4, "delle stazioni", [this] { return S(); });
            // Code that runs from 1 to NumStazioni must find that many entries: 5 declared with an
            // array of 1 to 4 is refused, a longer array is accepted. With 0 declared the array
            // may be empty.
            if (e.NumStazioni > 0 && stazioni.limite() < e.NumStazioni)
                ErroreA(r_, pos,
                        T("stazioni in numero inferiore a quello dichiarato (", "fewer stations than declared (") +
                            std::to_string(e.NumStazioni) + ")");
            e.Stazioni = stazioni.dati();
        }
        LeggiMatrice(r_, e.PressioniSX, 4, "dei valori di stazione", [this] { return S(); });
        LeggiMatrice(r_, e.PressioniCE, 4, "dei valori di stazione", [this] { return S(); });
        LeggiMatrice(r_, e.PressioniDX, 4, "dei valori di stazione", [this] { return S(); });

        // Closing part.
        e.OffsetX = S();
        e.OffsetY = S();
        // Stored as 4-byte values though held as doubles; reading 8 bytes each would misplace the
        // rest of the element.
        for (double& v : e.Ingombro) v = S();
        e.BLungoX = L();
        e.RapportoPortanza = S();
        e.SigmaMaxPortanza = S();
        e.RapportoScorrL = S();
        e.TLGovernante = S();
        e.RapportoScorrT = S();
        e.TBGovernante = S();
        e.CedEdometricoMax = S();
        e.CedElasticoMax = S();
        e.CedElasticoMaxImpedito = S();
        e.RiservaSingle1 = S();
        e.CedimentoPalo = S();
        e.CmbPortanza = I();
        e.CmbScorrL = I();
        e.CmbScorrT = I();
        e.RiservaInteger1 = I();
        e.RiservaInteger2 = I();
        e.RiservaInteger3 = I();
        e.CmbCedimentoPalo = I();
        e.IndiceArchivioPali = I();
        e.RapportoPaloV = S();
        e.RiservaPaloV1 = S();
        e.RiservaPaloV2 = S();
        e.CmbPaloV = I();
        e.MarcaPaloV = I();
        e.RapportoPaloO = S();
        e.RiservaPaloO1 = S();
        e.RiservaPaloO2 = S();
        e.CmbPaloO = I();
        e.MarcaPaloO = I();
        e.RiservaFinale1 = S();
        e.RiservaFinale2 = S();
        e.RiservaFinale3 = S();
        e.RiservaFinale4 = I();
        e.RiservaFinale5 = I();
        return e;
    }

    // Reads one row. The texts are kept as stored, without trimming, and are later compared
    // exactly ("Si", "SLU A1").
    RigaVecchia LeggiRiga() {
        RigaVecchia riga;
        r_.Salta(4);
        riga.Numero = L();
        riga.Sisma = r_.LeggiTestoVariabile();
        riga.Tipo = r_.LeggiTestoVariabile();
        for (Single& v : riga.Valori) v = S();
        return riga;
    }

    NodoPlatea LeggiNodo() {
        NodoPlatea n;
        n.Numero = L();
        n.X = S();
        n.Y = S();
        n.Z = S();
        // Each load takes 24 bytes, three Longs and three Singles, so the descriptor's check
        // against the bytes left is exact.
        LeggiVettore(r_, n.Carichi, 24, "dei carichi di nodo", [this] {
            CaricoNodoPlatea c;
            c.Numero = L();
            c.Sisma = L();
            c.Tipo = L();
            c.ValoreX = S();
            c.ValoreY = S();
            c.ValoreZ = S();
            return c;
        });
        r_.Salta(84);  // reserved values of the node, unused
        return n;
    }

    // --- Results ---

    void LeggiRisultati() {
        const std::string testa = r_.LeggiTestoFisso(kTesta);
        // The results carry a sub-version of their own, independent of the archive version. Up to
        // 2 they are not taken; this is no error, so the outcome gets a status text but no
        // message.
        const Integer sottoversione = ComeVersione(NumeroDaTesto(std::string_view(testa).substr(10)));
        if (sottoversione <= 2) {
            ScartaRisultati();
            esito_.stato = kStatoNonCompatibile;
            return;
        }
        Marcatori(1);
        // Whether each block follows: shallow Winkler, bearing, settlements, pile Winkler, pile
        // capacity. The declarators are evaluated left to right, which the file order needs; as
        // arguments of a single call their order would not be fixed.
        const Long fw = L(), fp = L(), fc = L(), fwp = L(), fpp = L();
        Marcatori(2);
        // Only the value 1 announces a block; any other means that none is stored. The separators
        // around it are present in both cases and are skipped outside the test.
        if (fw == 1) {
            const Long n = LeggiConteggio(r_, "risultati Winkler", std::numeric_limits<Long>::max(), kByteRisultatoWinkler);
            Vettore<RisultatoWinkler> t(n);
            for (Long i = 1; i <= n; ++i) {
                RisultatoWinkler& w = t[i];
                w.Elemento = L();
                w.CodiceErrore = L();
                w.KVerticale = S();
                w.KOrizzontale = S();
                w.CaricoApplicato = S();
                w.CaricoNetto = S();
                w.RapportoTensioni = S();
                w.CedimentoNetto = S();
                w.Profondita = S();
            }
            Ris.RisultatiWinkler = std::move(t);
        }
        Marcatori(2);
        if (fp == 1) LeggiPortanza();
        Marcatori(2);
        if (fc == 1) LeggiCedimenti();
        Marcatori(2);
        if (fwp == 1) {
            const Long n = LeggiConteggio(r_, "risultati Winkler dei pali", std::numeric_limits<Long>::max(), kMinWinklerPalo);
            Vettore<WinklerPalo> t(n);
            for (Long i = 1; i <= n; ++i) t[i] = LeggiWinklerPalo();
            Ris.WinklerPali = std::move(t);
        }
        Marcatori(2);
        if (fpp == 1) {
            const Long n = LeggiConteggio(r_, "risultati dei pali", std::numeric_limits<Long>::max(), kMinRisultatoPali);
            Vettore<RisultatoPali> t(n);
            for (Long i = 1; i <= n; ++i) t[i] = LeggiRisultatoPali();
            Ris.RisultatiPali = std::move(t);
        }
        Marcatori(1);
        // The flags are set last, when all blocks were read through, so a calculation is never
        // marked as done on the strength of a block that failed halfway.
        Mod.FlagWinklerSup = fw;
        Mod.FlagPortanzaSup = fp;
        Mod.FlagCedimentiSup = fc;
        Mod.FlagWinklerPali = fwp;
        Mod.FlagPortanzaPali = fpp;
        // The format has no block for pile settlements, so that calculation always counts as not
        // done.
        Mod.FlagCedimentiPali = 0;
        // An empty status is what makes the caller report the archive as complete.
        esito_.stato.clear();
    }

    void LeggiPortanza() {
        const std::size_t pos = r_.Posizione();
        const Long e = LeggiConteggio(r_, "elementi dei risultati di portanza", kMaxConteggio16, 0);
        const Long q = LeggiConteggio(r_, "combinazioni dei risultati di portanza", kMaxConteggio16, 0);
        // Neither count alone says how much room is needed, so they are read with size 0 and their
        // product is tested: 10 elements by 4 combinations need 10 × 4 × 142 = 5680 bytes. This
        // must come before the matrix is allocated.
        if (static_cast<unsigned long long>(e) * static_cast<unsigned long long>(q) * kMinRisultatoPortanza > r_.ByteRimasti())
            ErroreA(r_, pos, T("risultati di portanza oltre la fine del file", "bearing results beyond the end of the file"));
        Matrice<RisultatoPortanza> t(e, q);
        for (Long i = 1; i <= e; ++i)
            for (Long c = 1; c <= q; ++c) {
                RisultatoPortanza& p = t(i, c);
                p.Elemento = L();
                p.Nota = r_.LeggiTestoVariabile();
                p.CodiceErrore = L();
                for (Single* v : {&p.QlimC, &p.QlimQ, &p.QlimG, &p.QresP, &p.SigmaLitostatica, &p.Qlim, &p.TLlim,
                                  &p.TBlim, &p.RapportoTB, &p.RapportoTL, &p.RapportoQ})
                    *v = S();
                // The coefficients are numbered from 1; slot 0 is not in the file and keeps its
                // default.
                for (std::size_t k = 1; k <= 22; ++k) p.Coefficienti[k] = S();
            }
        Ris.RisultatiPortanza = std::move(t);
        // The macro-mat tables are read only under this option; otherwise the block ends here, and
        // the next bytes are separators that would be taken for counts.
        if (Imp.OpzioneRiservata != 10) return;
        const std::size_t posM = r_.Posizione();
        const Long m = LeggiConteggio(r_, "macro-platee", std::numeric_limits<Long>::max(), kByteMacroPlatea);
        const Long k = LeggiConteggio(r_, "combinazioni delle macro-platee", kMaxConteggio16, 0);
        // Each macro-mat holds its two numbers and one row per combination: 2 mats with 3
        // combinations need 2 × (8 + 3 × 36) = 232 bytes.
        if (static_cast<unsigned long long>(m) * (kByteMacroPlatea + static_cast<unsigned long long>(k) * kByteCombElemento) >
            r_.ByteRimasti())
            ErroreA(r_, posM, T("macro-platee oltre la fine del file", "macro-mats beyond the end of the file"));
        Vettore<MacroPlatea> macro(m);
        Matrice<CombElemento> comb(m, k);
        for (Long i = 1; i <= m; ++i) {
            macro[i].NumPlatea = L();
            macro[i].PrimoElemento = L();
            // The combinations of a mat follow its own two numbers, so the matrix is filled row by
            // row, unlike the stored arrays read by LeggiMatrice.
            for (Long c = 1; c <= k; ++c) comb(i, c) = LeggiCombElemento();
        }
        Mod.MacroPlatee = std::move(macro);
        Mod.CombMacroPlatee = std::move(comb);
    }

    CombElemento LeggiCombElemento() {
        CombElemento c;
        c.Numero = L();
        c.Tipo = I();
        c.Sisma = I();
        c.EccB = S();
        c.EccL = S();
        c.TB = S();
        c.TL = S();
        c.N = S();
        c.TTmin = S();
        c.TTmax = S();
        return c;
    }

    void LeggiCedimenti() {
        const std::size_t pos = r_.Posizione();
        const Long a = LeggiConteggio(r_, "combinazioni dei cedimenti", std::numeric_limits<Long>::max(), 0);
        const Long b = LeggiConteggio(r_, "celle della mappa dei cedimenti", std::numeric_limits<Long>::max(), 0);
        const Long p = LeggiConteggio(r_, "punti di cedimento", std::numeric_limits<Long>::max(), 0);
        // The three counts stand together ahead of the three tables, so their room is tested as
        // one sum before any table is allocated. For the points this is a lower limit only; their
        // arrays are checked again by their own descriptors.
        if (static_cast<unsigned long long>(a) * kByteTestataCed + static_cast<unsigned long long>(b) * kByteCellaMappa +
                static_cast<unsigned long long>(p) * kMinPuntoCed >
            r_.ByteRimasti())
            ErroreA(r_, pos,
                    T("risultati dei cedimenti oltre la fine del file", "settlement results beyond the end of the file"));
        Vettore<TestataCmbCedimenti> testate(a);
        for (Long i = 1; i <= a; ++i) {
            testate[i].Valore1 = L();
            testate[i].Valore2 = I();
            testate[i].Valore3 = I();
        }
        Vettore<CellaMappaCedimenti> celle(b);
        for (Long i = 1; i <= b; ++i) {
            CellaMappaCedimenti& c = celle[i];
            c.Elemento = L();
            c.Tipo = r_.LeggiTestoFisso(10);
            c.Calcolata = L();
            for (Long& v : c.Punti) v = L();
            c.QuotaBase = S();
            c.PosizioneElenco = L();
        }
        Vettore<PuntoCedimento> punti(p);
        for (Long i = 1; i <= p; ++i) {
            PuntoCedimento& q = punti[i];
            q.Elemento = L();
            q.Indice = L();
            q.Etichetta = r_.LeggiTestoFisso(40);
            q.Tipo = r_.LeggiTestoFisso(10);
            q.Calcolato = L();
            q.PosizioneElenco = L();
            auto s = [this] { return S(); };
            LeggiVettore(r_, q.CodiciErrore, 4, "dei codici di errore", [this] { return L(); });
            LeggiVettore(r_, q.X, 4, "X", s);
            LeggiVettore(r_, q.Y, 4, "Y", s);
            LeggiVettore(r_, q.Quote, 4, "delle quote", s);
            LeggiMatrice(r_, q.CaricoNetto, 4, "dei carichi netti", s);
            LeggiVettore(r_, q.Profondita, 4, "delle profondità", s);
            LeggiVettore(r_, q.RapportoTensioni, 4, "dei rapporti di tensione", s);
            LeggiVettore(r_, q.Cedimento, 4, "dei cedimenti", s);
            LeggiVettore(r_, q.CedimentoLibero, 4, "dei cedimenti liberi", s);
        }
        // The three tables are stored together once all of them were read; a damage in the last
        // one leaves none of them in Ris.
        Ris.TestateCmbCedimenti = std::move(testate);
        Ris.NodiMappaCedimenti = std::move(celle);
        Ris.PuntiCedimento = std::move(punti);
    }

    WinklerPalo LeggiWinklerPalo() {
        WinklerPalo w;
        auto s = [this] { return S(); };
        w.Elemento = L();
        w.Riservato1 = L();
        w.Stato = L();
        w.NumPunti = L();
        LeggiVettore(r_, w.Profondita, 4, "delle profondità", s);
        LeggiVettore(r_, w.KOrizzontale, 4, "dei moduli orizzontali", s);
        LeggiVettore(r_, w.KVerticaleFusto, 4, "dei moduli verticali", s);
        w.KVerticale = S();
        w.PortataMax = S();
        LeggiVettore(r_, w.CedimentoPali, 4, "dei cedimenti dei pali", s);
        w.Riservato2 = S();
        LeggiVettore(r_, w.RiservatoPali, 4, "dei valori riservati", s);
        // A profile is at least two empty arrays and one Single, 8 bytes. The inner arrays are
        // read within the item, so the vectors nest in the file as they do in memory.
        LeggiVettore(r_, w.ProfiliK, 2 + 2 + 4, "dei profili di tensione", [this, s] {
            ProfiloTensioniPalo p;
            LeggiVettore(r_, p.Quote, 4, "delle quote", s);
            LeggiVettore(r_, p.SigmaZ, 4, "delle tensioni", s);
            p.RapportoSigmaLim = S();
            return p;
        });
        return w;
    }

    RisultatoPali LeggiRisultatoPali() {
        RisultatoPali p;
        auto s = [this] { return S(); };
        auto l = [this] { return L(); };
        p.Elemento = L();
        p.Stato = L();
        LeggiVettore(r_, p.Pali, kMinRisultatoPalo, "dei pali", [&] {
            RisultatoPalo q;
            q.X = S();
            q.Y = S();
            LeggiVettore(r_, q.NumeroCombinazione, 4, "dei codici", l);
            LeggiVettore(r_, q.StatoVerticale, 4, "degli stati verticali", l);
            LeggiVettore(r_, q.StatoOrizzontale, 4, "degli stati orizzontali", l);
            // An empty text still takes 2 bytes, which is the minimum used for the check.
            LeggiVettore(r_, q.TipoCombinazione, 2, "dei testi", [this] { return r_.LeggiTestoVariabile(); });
            // Thirteen arrays with the same form. The order of this list is the order in the file,
            // so a new name cannot be inserted at will.
            for (Vettore<Single>* v :
                 {&q.SforzoAssiale, &q.SforzoTrasversale, &q.MomentoTesta, &q.PortataTrasversale, &q.ResistenzaTrasversale,
                  &q.RapportoCompressione, &q.RapportoTrazione, &q.RapportoOrizzontale, &q.Cedimento, &q.Riservato,
                  &q.MomentoResistente, &q.MomentoUltimo, &q.ProfonditaMeccanismo})
                LeggiVettore(r_, *v, 4, "dei valori per combinazione", s);
            LeggiVettore(r_, q.MeccanismoRottura, 2, "dei meccanismi", [this] { return I(); });
            return q;
        });
        for (Single* v : {&p.SigmaPunta, &p.FiPunta, &p.CoesionePunta, &p.NqPunta, &p.NcPunta, &p.PesoPalo,
                          &p.AttritoNegativo, &p.PortataPunta, &p.PortataLaterale, &p.PortataBulbo, &p.Riservato})
            *v = S();
        LeggiVettore(r_, p.ResistenzaCompressione, 4, "dei carichi limite", s);
        LeggiVettore(r_, p.ResistenzaTrazione, 4, "dei carichi limite", s);
        return p;
    }

    // --- After the reading ---

    void ChiediNormativa() {
        // Asks through the dialog in force, which without a window answers at once with default
        // values. The three values are taken whatever the answer, while the default combinations
        // are set up only when it was confirmed.
        const SceltaNormativa scelta = DialogoVecchiaVers().Chiedi();
        Mod.Normativa = scelta.Normativa;
        Imp.ClasseDuttilita = scelta.ClasseDuttilita;
        Imp.GammaRD = scelta.GammaRD;
        if (scelta.Confermata) CombinazioniDefault(Mod.Normativa);
    }

    void ConvertiRighe() {
        Long c = 0;
        // The matrix is as wide as the element with most rows: 3, 7 and 5 rows give 7 columns. The
        // cells past an element's own NumComb keep default values and are not combinations.
        for (Long j = 1; j <= Mod.NumElementi; ++j) c = std::max(c, Mod.Elementi[j].NumComb);
        Mod.CombElementi.ridimensiona(Mod.NumElementi, c);
        // The cast cannot lose anything, because LeggiGruppo refused counts above 32767.
        Mod.MaxCombElemento = static_cast<Integer>(c);
        bool a2 = false;
        for (Long j = 1; j <= Mod.NumElementi; ++j) {
            const std::vector<RigaVecchia>& righe = righe_[static_cast<std::size_t>(j)];
            for (std::size_t k = 0; k < righe.size(); ++k) {
                const RigaVecchia& r = righe[k];
                // The rows are counted from 0 and the combinations from 1.
                CombElemento& ce = Mod.CombElementi(j, static_cast<Long>(k + 1));
                ce.Numero = r.Numero;
                ce.Tipo = TipoDaRiga(r.Tipo, a2);
                ce.Sisma = r.Sisma == "Si" ? 10 : 0;
                ce.EccB = r.Valori[0];
                ce.EccL = r.Valori[1];
                ce.TB = r.Valori[2];
                ce.TL = r.Valori[3];
                ce.N = r.Valori[4];
                ce.TTmin = r.Valori[5];
                ce.TTmax = r.Valori[6];
            }
        }
        // A single "SLU A2" row anywhere in the archive selects approach 1 for the whole project.
        Imp.ApproccioProgetto = a2 ? 1 : 2;
        // This only informs the user: the approach found in the rows stays set and the load goes
        // on.
        if (Mod.Normativa > 4 && Imp.ApproccioProgetto == 1)
            MostraMessaggio(
                "Le verifiche geotecniche ai sensi del DM 2018 richiedono l'utilizzo dell'approccio progettuale di TIPO 2.",
                "Attenzione!", Icona::Critico);
    }

    // The pile elements of the model and their sections, built as the text
    // reader builds them, so that the sections belong to this project (a
    // later save writes one row per pile element).
    static void SezioniDeiPali() {
        // Slot 0 is a placeholder so that the list counts from 1: with piles at elements 3 and 7
        // it holds 0, 3, 7 and the count below is 2.
        Mod.ElencoElementiPali.assign(1, 0);
        for (Long j = 1; j <= Mod.NumElementi; ++j) {
            const std::string genere = Mod.Elementi[j].Genere();
            if (genere == "PAL" || genere == "PLP") Mod.ElencoElementiPali.push_back(j);
        }
        Mod.NumeroElementiPali = static_cast<Long>(Mod.ElencoElementiPali.size()) - 1;
        // A drawings folder that cannot be listed leaves the rows built from
        // the elements: nothing of the archive is lost.
        (void)InizializzaSezioniPali();
    }

    LettoreBinario& r_;
    Integer versione_;
    EsitoArchivio& esito_;
    Long numElementi_ = 0;
    // Starts with the unused entry 0, so that the index is the element number.
    std::vector<std::vector<RigaVecchia>> righe_{1};
    std::size_t posNodi_ = 0;                  // offset of the last element's node numbers
    std::vector<std::size_t> posNodiElementi_;  // the same for elements 1..numElementi_
};

// Fills the outcome of a refused archive, with the general corrupt-data text ahead of the details.
// It does not touch the status or the version, which the callers set.
void Rifiuta(EsitoArchivio& esito, const std::string& file, long long posizione, const std::string& descrizione) {
    esito.esito = EsitoLetturaArchivio::Rifiutato;
    esito.file = file;
    esito.posizione = posizione;
    esito.descrizione = descrizione;
    esito.messaggio = TestoDatiCorrotti() + "\n" + descrizione;
}

DialogoVecchiaVersioneSenzaFinestra gDialogoSenzaFinestra;
// Never null: it starts at the windowless dialog, and ImpostaDialogoVecchiaVersione turns a null
// into that one, so DialogoVecchiaVers can dereference it without a test.
DialogoVecchiaVersione* gDialogo = &gDialogoSenzaFinestra;

}  // namespace

SceltaNormativa DialogoVecchiaVersioneSenzaFinestra::Chiedi() {
    std::fputs(Mod.LinguaInglese != 0
                   ? "Code of practice data: window closed without \"Ok\" (no window available): code D.M. 14/03/2008 "
                     "(NTC), low ductility class, GammaRD 1.10; combinations unchanged.\n"
                   : "Dati normativa: finestra chiusa senza \"Ok\" (nessuna finestra disponibile): normativa D.M. "
                     "14/03/2008 (NTC), classe di duttilità bassa, GammaRD 1.10; combinazioni invariate.\n",
               stderr);
    // The default choice, which the text above describes to the user; the two have to be changed
    // together.
    return SceltaNormativa{};
}

DialogoVecchiaVersione& DialogoVecchiaVers() { return *gDialogo; }
void ImpostaDialogoVecchiaVersione(DialogoVecchiaVersione* dialogo) {
    // The dialog is not owned here: the caller keeps it alive until it sets another one or null.
    gDialogo = dialogo != nullptr ? dialogo : &gDialogoSenzaFinestra;
}

// Splits an index that also packs the decimals: 203 becomes unit 2 with 3 decimals. Values outside
// 0 to 499 are left alone. It must run once for each value read, since a second call would take
// the 2 for unit 0 with 2 decimals.
void DecodificaUnitaLunghezza() {
    const Long s = Imp.IndiceUnitaLunghezza;
    if (s < 0 || s > 499) return;
    Imp.IndiceUnitaLunghezza = s / 100;
    Imp.DecimaliLunghezza = s % 100;
}

namespace {

// Pile type 0, which archives of earlier versions may hold for a pile
// element: every run treats it as it treats bored piles (neither driven nor
// micropiles), so it is read as 2, as the reader of the structural model
// reads it, and the panel shows what the runs use. Noted once with the
// number of elements.
void TipoPaloZeroComeTrivellato(const std::string& percorso) {
    Long n = 0;
    for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) {
        Elemento& el = Mod.Elementi[i];
        // Type 0 on an element without piles means nothing and is neither changed nor counted.
        if (!ElementoConPali(el) || el.TipoPalo != 0) continue;
        el.TipoPalo = 2;
        ++n;
    }
    if (n == 0) return;
    const std::string quanti = std::to_string(n);
    NotaAvvisoLettura(Inglese() ? "File " + percorso + ": " + quanti +
                                      " pile elements of pile type 0 (an archive of an earlier version) read as "
                                      "bored piles (type 2), as the calculations treat them."
                                : "File " + percorso + ": " + quanti +
                                      " elementi a pali di tipologia 0 (archivio di una versione precedente) letti "
                                      "come pali trivellati (tipologia 2), come li trattano i calcoli.");
}

}  // namespace

// Final steps shared by the binary and the text load, run once elements and stratigraphies are in
// the model. Their order matters: the soil database is rebuilt from the stratigraphies before the
// element headers are aligned to them.
void CompletaCaricamentoArchivio(const std::string& percorso) {
    // Archives saved before the extent of a beam was read as its rectangle
    // may hold the corners: every beam comes back with its axis.
    for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i)
        if (Mod.Elementi[i].Genere() == "TRV") (void)AsseTrave(Mod.Elementi[i]);
    TipoPaloZeroComeTrivellato(percorso);
    // A name held only while the soils are merged; it is cleared again below, so the project ends
    // without a named database.
    Mod.NomeDatabaseTerreni = "Anonimo";
    Mod.NumTerreniDatabase = 0;
    // Emptied before the merge, so that soils of the previous project do not mix with those of
    // this archive.
    Mod.TerreniDatabase = Vettore<Terreno>();
    DatabaseTerreniDaStratigrafia();
    // The merge may have joined equal soils of a stratigraphy, and the
    // elements' copies of the headers were read with fewer decimals than the
    // stratigraphies: they follow the stratigraphies as read.
    AllineaTestateElementi();
    Mod.NomeDatabaseTerreni.clear();
    Mod.UltimoIdStratigrafia = IdMassimoStratigrafie();
}

namespace {

// Outcome of the last read, refused ones included, unlike the damage note below, which changes
// only when a model was taken.
EsitoArchivio gUltimoEsito;
LetturaDanneggiata gLetturaDanneggiata;

void LeggiArchivioBinInterno(const std::string& percorso, EsitoArchivio& esito);

}  // namespace

void LeggiArchivioBin(const std::string& percorso, EsitoArchivio& esito) {
    // The warnings of the factors read stay with the model they came with.
    AvvisiLetturaProvvisori avvisi;
    // The file as it is before it is read: one changed while it is read is
    // changed since, for a save onto it.
    const IdentitaFile comEra = IdentitaDi(percorso);
    LeggiArchivioBinInterno(percorso, esito);
    // A refused read skips all of this: the job in memory is still the earlier one, so the archive
    // recorded for it and its damage note must stay, and the provisional warnings are not
    // confirmed.
    if (esito.ModelloPreso()) {
        avvisi.Conferma();
        RicordaArchivioDelLavoro(percorso, comEra);
        // The job in memory now comes from this file.
        gLetturaDanneggiata =
            esito.Danneggiato() ? LetturaDanneggiata{percorso, esito.messaggio} : LetturaDanneggiata{};
    }
    gUltimoEsito = esito;
}

const EsitoArchivio& UltimoEsitoArchivio() { return gUltimoEsito; }

const LetturaDanneggiata& ArchivioLettoDanneggiato() { return gLetturaDanneggiata; }

void DimenticaArchivioDanneggiato() { gLetturaDanneggiata = {}; }

namespace {

// Where a file of `percorso` lies (UscitaDi): its folder and its name, links
// followed, whatever file is there now; nothing for an empty path.
std::optional<UscitaSuDisco> PostoDi(const std::string& percorso) {
    if (percorso.empty()) return std::nullopt;
    UscitaSuDisco posto = UscitaDi(percorso);
    // Cleared for the recorded place and for the one asked about alike, so that comparing them
    // does not depend on whether a file exists at the time.
    posto.presente = false;
    return posto;
}

// The archive recorded for the job. Without a place nothing is recorded, and
// ArchivioCambiatoSulDisco then reports no change.
struct ArchivioDelLavoro {
    std::optional<UscitaSuDisco> posto;
    IdentitaFile comEra;
};
ArchivioDelLavoro gArchivioDelLavoro;

}  // namespace

void RicordaArchivioDelLavoro(const std::string& percorso, const IdentitaFile& comEra) {
    gArchivioDelLavoro = {PostoDi(percorso), comEra};
}

void DimenticaArchivioDelLavoro() { gArchivioDelLavoro = {}; }

bool ArchivioCambiatoSulDisco(const std::string& percorso) {
    const ArchivioDelLavoro& a = gArchivioDelLavoro;
    const std::optional<UscitaSuDisco> posto = PostoDi(percorso);
    // No comparison is possible when nothing was recorded, when the file did not exist at that
    // time, when the path is empty or when it names another place; none of these counts as a
    // change.
    if (!a.posto || !a.comEra.presente || !posto || !StessaUscita(*posto, *a.posto)) return false;
    const IdentitaFile ora = IdentitaDi(percorso);
    return ora.presente && ora != a.comEra;
}

namespace {

void LeggiArchivioBinInterno(const std::string& percorso, EsitoArchivio& esito) {
    esito = EsitoArchivio();
    // The head first: a text archive is read by the text reader alone.
    auto dati = LeggiFileArchivio(percorso, kTesta);
    // The version stands in bytes 8 to 14 of the head, and the length is tested before they are
    // cut out. Below 6 after rounding the file is binary and is loaded whole: "5.4" gives 5 and is
    // read here, "5.5" gives 6 and goes to the text reader.
    if (dati && dati->size() >= kTesta && TestaDiArchivio(*dati) &&
        NumeroDaTesto(std::string_view(*dati).substr(8, kTesta - 8)) < 6)
        dati = LeggiFileArchivio(percorso);
    // Reached when either of the two reads failed. The message gives only the reason, without the
    // corrupt-data text, since nothing is known about the content.
    if (!dati) {
        esito.esito = EsitoLetturaArchivio::Rifiutato;
        esito.file = percorso;
        esito.descrizione = percorso + (Inglese() ? ": the file cannot be opened" : ": impossibile aprire il file") +
                            MotivoNonApribile(PercorsoDiSistema(percorso));
        esito.messaggio = esito.descrizione;
        return;
    }
    if (dati->size() < kTesta || !TestaDiArchivio(*dati)) {
        Rifiuta(esito, percorso, 0,
                "File " + percorso + ", byte 0: " +
                    (dati->empty() ? std::string(Inglese() ? "empty file" : "file vuoto")
                                   : std::string(Inglese() ? "not a project archive" : "non è un archivio di progetto")));
        return;
    }
    const double numero = NumeroDaTesto(std::string_view(*dati).substr(8, kTesta - 8));
    const Integer versione = ComeVersione(numero);
    esito.versione = versione;

    if (numero >= 6) {
        // The text reader stages the load itself and runs the soils database
        // and the highest id before it reports; a failure there leaves the
        // project in memory untouched.
        EsitoArchivio testo;
        // The completion steps are handed over as a callback, so that they run inside the text
        // reader's own staging. Its outcome replaces the one started here as a whole, version
        // included.
        LeggiArchivio(percorso, testo, [&percorso] { CompletaCaricamentoArchivio(percorso); });
        esito = std::move(testo);
        return;
    }

    // Taken before the next line moves the bytes into the reader, after which `dati` no longer
    // holds them.
    const std::string testa = Cp1252ToUtf8(std::string_view(*dati).substr(0, kTesta));
    LettoreBinario r(std::move(*dati), percorso);
    // Must precede PreparaProgettoVuoto: both handlers below go back to this state, and taken
    // later it would restore an empty project.
    StatoProgetto precedente = StatoProgetto::Attuale();
    try {
        PreparaProgettoVuoto();
        // The head was already evaluated above; the reader still starts at byte 0, which keeps its
        // offsets equal to those in the file.
        r.Salta(kTesta);
        Mod.IntestazioneFile = testa;
        LettoreVecchioArchivio lettore(r, versione, esito);
        lettore.Leggi();
        // An element whose stratigraphy the archive does not hold stands on
        // the first one, as the structural model's reader does, and results
        // computed on soil the file does not hold are not shown as done.
        std::vector<StratigrafiaMancante> mancanti;
        for (Long i = 1; i <= Mod.NumElementi && i <= Mod.Elementi.limite(); ++i) {
            Elemento& el = Mod.Elementi[i];
            if (Mod.NumStratigrafie >= 1 && PosizioneStratigrafia(el.Strat.Id) < 0) {
                // The missing id is noted before the next line overwrites it. An archive without
                // any stratigraphy is left as it is, since there is no first one to fall back on.
                mancanti.push_back({el.Nome.rifilato(), el.Strat.Id});
                el.Strat = Mod.Stratigrafie[0];
            }
        }
        if (!mancanti.empty()) AzzeraFlagCalcoli();
        CompletaCaricamentoArchivio(percorso);
        // The outcome follows from the status left by LettoreVecchioArchivio: empty means
        // complete, either of the two texts means that the model was taken without its results.
        esito.esito = esito.stato == kStatoNonCompatibile || esito.stato == kStatoDatiSuperati
                          ? EsitoLetturaArchivio::RisultatiScartati
                          : EsitoLetturaArchivio::Completo;
        // Shown only after the completion steps: an exception in them restores the previous
        // project, and the message would then speak of elements no longer in memory.
        if (!mancanti.empty()) MostraMessaggio(TestoStratigrafieMancanti(mancanti), TitoloAvviso(), Icona::Avviso);
    } catch (const ErroreLettura& e) {
        const std::string stato = esito.stato;
        // Restored before the texts are built, because their language is read from Mod, which the
        // failed load may have changed.
        precedente.Ripristina();
        Rifiuta(esito, e.file(), e.riga(), DescriviErroreLettura(e));
        esito.stato = stato;
        esito.versione = versione;
    } catch (const std::exception& e) {
        const std::string stato = esito.stato;
        precedente.Ripristina();
        // Failures other than read errors, such as exhausted memory, carry no offset, so the place
        // the reader had reached is given instead.
        Rifiuta(esito, percorso, static_cast<long long>(r.Posizione()),
                "File " + percorso + ", byte " + std::to_string(r.Posizione()) + ": " + e.what());
        esito.stato = stato;
        esito.versione = versione;
    }
}

}  // namespace

Esito LeggiArchivioBin(const std::string& percorso, std::string& stato) {
    EsitoArchivio esito;
    LeggiArchivioBin(percorso, esito);
    stato = esito.stato;
    // The message is shown here only when the model was taken without its results and there is
    // something to tell; an older archive has an empty message and leaves just the status. A
    // refusal is not shown but returned as an error for the caller to show.
    if (esito.esito == EsitoLetturaArchivio::RisultatiScartati && !esito.messaggio.empty())
        MostraMessaggio(esito.messaggio, TitoloAvviso(), Icona::Avviso);
    return esito.ComeEsito();
}

}  // namespace vantora
