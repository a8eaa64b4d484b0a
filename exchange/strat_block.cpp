/*
 * Writes and reads the block of stratigraphies, with their layers and soils archives, as one item
 * per line of text or from the older binary layout, and keeps the link between a stratigraphy's
 * own id and its exchange id. The readers size the tables of Mod first, then check each declared
 * count against the data still left before growing the tables and filling them. They change Mod as
 * they go, so a caller that must survive a failure works inside a transaction, as
 * ApriFileStratigrafie does. Layers and soils are stored under the stratigraphy's Id, counted from
 * 1.
 */
#include "exchange/strat_block.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <set>

#include "core/model.h"
#include "core/numtext.h"
#include "core/platform/messages.h"
#include "core/platform/paths.h"
#include "core/platform/text.h"
#include "core/physical_ranges.h"
#include "core/stored_forms.h"
#include "core/transaction.h"
#include "exchange/file_header.h"

namespace vantora {
namespace {

// Lines of one layer and of one archive soil in the block; a stratigraphy
// header takes five.
constexpr std::size_t kRigheStrato = 28;
// Must equal the number of lines ScriviTerrenoArchivio writes, source name included;
// LeggiStratigrafie uses it to tell whether the declared soils can still be in the file.
constexpr std::size_t kRigheTerreno = 26;
// The id, the name, the groundwater level, the number of layers and the number of soils.
constexpr std::size_t kRigheIntestazione = 5;

bool Inglese() { return Mod.LinguaInglese != 0; }

std::string Numero(long long v) { return std::to_string(v); }

std::string D8(Single v) { return CampoReale(v, 8); }

// The id by layer (or soil) tables may not grow beyond the cell bound.
bool CelleAmmesse(Long maxId, Long colonne) {
    // Both dimensions start at 0, hence the two + 1. Dividing the bound instead of multiplying the
    // dimensions gives the same answer with no risk of overflow. The arguments must not be
    // negative, because they are cast to an unsigned type; the readers check them beforehand.
    return static_cast<std::size_t>(maxId) + 1 <=
           kMassimoCelleStratigrafie / (static_cast<std::size_t>(colonne) + 1);
}

// --- Text form ---------------------------------------------------------------

void ScriviStrato(FileTesto& f, const Strato& s) {
    // The order of these lines is the format: LeggiStrato reads them back by position alone, and
    // kRigheStrato counts them. The soil inside a layer follows a different order from the archive
    // soil of ScriviTerrenoArchivio, so the two cannot share code.
    const Terreno& t = s.Terreno;
    f.Riga(s.Origine.rifilato());
    f.Riga(CampoIntero(s.CodiceTerreno));
    f.Riga(D8(s.Spessore));
    f.Riga(CampoIntero(t.Codice));
    f.Riga(t.Nome.str());  // all 40 characters, trailing blanks included
    f.Riga(D8(t.Phi));
    f.Riga(D8(t.C));
    f.Riga(D8(t.Cu));
    f.Riga(CampoIntero(t.MetodoAdesione));
    f.Riga(D8(t.Alfa));
    f.Riga(CampoIntero(t.AttritoNegativo));
    f.Riga(CampoIntero(t.EAuto));
    f.Riga(CampoIntero(t.NuAuto));
    f.Riga(D8(t.Riserva3));
    f.Riga(D8(t.Riserva4));
    f.Riga(CampoIntero(t.Riserva1));
    f.Riga(D8(t.Dr));
    f.Riga(D8(t.E));
    f.Riga(D8(t.Eed));
    f.Riga(D8(t.Gamma));
    f.Riga(D8(t.GammaSat));
    f.Riga(CampoIntero(t.Comportamento));
    f.Riga(D8(t.Nu));
    f.Riga(D8(t.Riserva6));
    f.Riga(D8(t.Riserva5));
    f.Riga(CampoIntero(t.Retino));
    f.Riga(CampoIntero(t.Riserva2));
    f.Riga(D8(t.RQD));
}

// Writes the same soil fields as ScriviStrato but in the archive's own order, which
// LeggiTerrenoArchivio mirrors. The source name comes last and goes through TestoRigaDaScrivere,
// so that a name already between quotes survives the reader's removal of one pair.
void ScriviTerrenoArchivio(FileTesto& f, const Terreno& t, const Testo40& origine) {
    f.Riga(t.Nome.rifilato());
    f.Riga(CampoIntero(t.Codice));
    f.Riga(CampoIntero(t.Comportamento));
    f.Riga(D8(t.Gamma));
    f.Riga(D8(t.GammaSat));
    f.Riga(D8(t.Phi));
    f.Riga(D8(t.C));
    f.Riga(D8(t.Cu));
    f.Riga(CampoIntero(t.EAuto));
    f.Riga(D8(t.E));
    f.Riga(CampoIntero(t.NuAuto));
    f.Riga(D8(t.Nu));
    f.Riga(D8(t.Eed));
    f.Riga(CampoIntero(t.Riserva1));
    f.Riga(CampoIntero(t.Riserva2));
    f.Riga(D8(t.Riserva3));
    f.Riga(D8(t.Riserva4));
    f.Riga(D8(t.Riserva5));
    f.Riga(D8(t.Riserva6));
    f.Riga(D8(t.RQD));
    f.Riga(CampoIntero(t.Retino));
    f.Riga(D8(t.Dr));
    f.Riga(D8(t.Alfa));
    f.Riga(CampoIntero(t.AttritoNegativo));
    f.Riga(CampoIntero(t.MetodoAdesione));
    f.Riga(TestoRigaDaScrivere(origine.rifilato()));
}

Strato LeggiStrato(LettoreItem& r) {
    Strato s;
    Terreno& t = s.Terreno;
    s.Origine = FormaNome(r.LeggiRiga());
    s.CodiceTerreno = r.LeggiLong();
    s.Spessore = r.LeggiSingle();
    // Checked right after its own line is read, before the reader moves on, so that the error
    // concerns the thickness and not a later item.
    if (!NelIntervallo(kIntervalloSpessoreStrato, s.Spessore))
        r.ErroreValore(FuoriIntervallo(kIntervalloSpessoreStrato, s.Spessore));
    t.Codice = r.LeggiLong();
    t.Nome = FormaNome(r.LeggiRiga());
    t.Phi = r.LeggiSingle();
    t.C = r.LeggiSingle();
    t.Cu = r.LeggiSingle();
    t.MetodoAdesione = r.LeggiLong();
    t.Alfa = r.LeggiSingle();
    t.AttritoNegativo = r.LeggiLong();
    t.EAuto = r.LeggiLong();
    t.NuAuto = r.LeggiLong();
    t.Riserva3 = r.LeggiSingle();
    t.Riserva4 = r.LeggiSingle();
    t.Riserva1 = r.LeggiLong();
    t.Dr = r.LeggiSingle();
    t.E = r.LeggiSingle();
    t.Eed = r.LeggiSingle();
    t.Gamma = r.LeggiSingle();
    t.GammaSat = r.LeggiSingle();
    t.Comportamento = r.LeggiLong();
    t.Nu = r.LeggiSingle();
    t.Riserva6 = r.LeggiSingle();
    t.Riserva5 = r.LeggiSingle();
    t.Retino = r.LeggiLong();
    t.Riserva2 = r.LeggiLong();
    t.RQD = r.LeggiSingle();
    // Applied once the whole soil is read, because in a layer Phi comes well before Comportamento:
    // a stored Phi of 25 with Comportamento 1 becomes 0 here.
    t = TerrenoDiStratigrafia(t);
    return s;
}

// Returns the soil and hands its source name back through origine, since the two live in separate
// tables at the same position.
Terreno LeggiTerrenoArchivio(LettoreItem& r, Testo40& origine) {
    Terreno t;
    t.Nome = FormaNome(r.LeggiRiga());
    t.Codice = r.LeggiLong();
    t.Comportamento = r.LeggiLong();
    t.Gamma = r.LeggiSingle();
    t.GammaSat = r.LeggiSingle();
    t.Phi = r.LeggiSingle();
    t.C = r.LeggiSingle();
    t.Cu = r.LeggiSingle();
    t.EAuto = r.LeggiLong();
    t.E = r.LeggiSingle();
    t.NuAuto = r.LeggiLong();
    t.Nu = r.LeggiSingle();
    t.Eed = r.LeggiSingle();
    t.Riserva1 = r.LeggiLong();
    t.Riserva2 = r.LeggiLong();
    t.Riserva3 = r.LeggiSingle();
    t.Riserva4 = r.LeggiSingle();
    t.Riserva5 = r.LeggiSingle();
    t.Riserva6 = r.LeggiSingle();
    t.RQD = r.LeggiSingle();
    t.Retino = r.LeggiLong();
    t.Dr = r.LeggiSingle();
    t.Alfa = r.LeggiSingle();
    t.AttritoNegativo = r.LeggiLong();
    t.MetodoAdesione = r.LeggiLong();
    // The source name is a file name: read whole, so a comma in it stays.
    origine = FormaNome(LeggiTestoRiga(r));
    return TerrenoDiStratigrafia(t);
}

// Dimensions the stratigraphy tables as every reader of the block does: one
// spare header after the last, ids 0..maxId by layer or soil 0.
void DimensionaStratigrafie(Long n, Long maxId) {
    // The exchange ids are keyed by the Ids of the stratigraphies being replaced, so they go with
    // them. Until AssegnaIdScambio fills the map again, IdScambio answers with the Id itself.
    Mod.IdScambioStratigrafie.clear();
    Mod.NumStratigrafie = n;
    Mod.MaxIdStratigrafie = maxId;
    Mod.Stratigrafie.ridimensiona(n);
    Mod.Strati.ridimensiona(maxId, 0);
    Mod.TerreniArchivio.ridimensiona(maxId, 0);
    Mod.OrigineTerreniArchivio.ridimensiona(maxId, 0);
}

// Grows the layer dimension of Strati to `strati` and the soil dimension of
// the soils archives to `terreni`, keeping the contents. False when the
// tables would exceed the cell bound.
bool CresciTabelle(Long strati, Long terreni) {
    // Called once per stratigraphy as its counts become known, so the columns end up at the
    // largest count met: counts of 4, 2 and 6 layers grow the table to 4, leave it alone, then
    // grow it to 6. The bound is tested before each growth, so a refused size is never allocated.
    const Long maxId = Mod.MaxIdStratigrafie;
    if (Mod.Strati.colonne() < strati) {
        if (!CelleAmmesse(maxId, strati)) return false;
        Mod.Strati.ridimensionaConservando(maxId, strati);
    }
    // The width of TerreniArchivio stands for that of the source names too, so the two tables must
    // always be resized together.
    if (Mod.TerreniArchivio.colonne() < terreni) {
        if (!CelleAmmesse(maxId, terreni)) return false;
        Mod.TerreniArchivio.ridimensionaConservando(maxId, terreni);
        Mod.OrigineTerreniArchivio.ridimensionaConservando(maxId, terreni);
    }
    return true;
}

// The range test comes before the cast because converting a double that does not fit the integer
// type is undefined. A NaN fails both comparisons and takes the second way out.
std::string TestoVersione(double v) {
    // Whole numbers as integers; anything else as read.
    if (v >= -1e9 && v <= 1e9) return Numero(static_cast<long long>(v));
    return FormattaNumero(v, 0);
}

}  // namespace

namespace {

// The length test keeps a lone quote from counting as both the opening and the closing one.
bool TraVirgolette(std::string_view t) { return t.size() >= 2 && t.front() == '"' && t.back() == '"'; }

}  // namespace

std::string FormaNome(std::string_view nome) { return Rifila(nome); }

// Takes the soil by value and returns the adjusted copy; the caller's soil changes only if the
// result is assigned back.
Terreno TerrenoDiStratigrafia(Terreno t) {
    if (t.Comportamento == 1) t.Phi = 0;  // undrained: no friction angle
    return t;
}

// The inverse of TestoRigaDaScrivere. The line is trimmed before the quotes are looked for, and a
// single pair is removed, so blanks just inside the quotes stay and a text that had quotes of its
// own keeps them.
std::string LeggiTestoRiga(LettoreItem& lettore) {
    std::string t = Rifila(lettore.LeggiRiga());
    if (TraVirgolette(t)) t = t.substr(1, t.size() - 2);
    return t;
}

// Adds quotes only where LeggiTestoRiga would otherwise change the text: a blank at either end
// would be trimmed, and a pair of quotes belonging to the text would be removed. So "abc" with its
// quotes is written with two pairs and comes back with one, while a plain abc is written as it is.
std::string TestoRigaDaScrivere(std::string_view t) {
    const bool bordi = !t.empty() && (t.front() == ' ' || t.back() == ' ');
    if (bordi || TraVirgolette(t)) return "\"" + std::string(t) + "\"";
    return std::string(t);
}

// Adds up in Single the thicknesses of layers 1 to NumStrati found under the stratigraphy's Id;
// with no layers the result is 0.
Single SpessoreStratigrafia(const Stratigrafia& s) {
    const Modello& m = Mod;
    Single spessore = 0;
    for (Long k = 1; k <= s.NumStrati; ++k) spessore += m.Strati(s.Id, k).Spessore;
    return spessore;
}

// With layers 10 thick in all, a level of 9.5 is returned unchanged, while 10 or 12 gives -1. A
// level equal to the bottom counts as below it. With no layers any level from 0 upwards gives -1,
// and a level already at -1 stays so.
Single QuotaFaldaDiScambio(const Stratigrafia& s) {
    return SpessoreStratigrafia(s) <= s.QuotaFalda ? -1.0f : s.QuotaFalda;
}

// Writes the two counts, then for each stratigraphy its header, its layers and its soils, in the
// order LeggiStratigrafie expects. The exchange form differs only in the ids and in the
// groundwater level; both are worked out while writing, and the model is left untouched.
void ScriviStratigrafie(FileTesto& f, FormaStratigrafie forma) {
    const Modello& m = Mod;
    const Long n = m.NumStratigrafie;
    const bool scambio = forma == FormaStratigrafie::DiScambio;
    const auto idScritto = [&](const Stratigrafia& s) { return scambio ? IdScambio(s.Id) : s.Id; };
    // The exchange file's id bound covers every id it names.
    Long maxId = m.MaxIdStratigrafie;
    // An exchange id can be larger than the ids in use here: with a limit of 3 and a stratigraphy
    // known outside as 12, the limit written is 12.
    if (scambio)
        for (Long i = 0; i < n; ++i) maxId = std::max(maxId, idScritto(m.Stratigrafie[i]));
    f.Riga(CampoIntero(n));
    f.Riga(CampoIntero(maxId));
    for (Long i = 0; i < n; ++i) {
        const Stratigrafia& s = m.Stratigrafie[i];
        f.Riga(CampoIntero(idScritto(s)));
        f.Riga(s.Nome.rifilato());
        f.Riga(D8(scambio ? QuotaFaldaDiScambio(s) : s.QuotaFalda));
        f.Riga(CampoIntero(s.NumStrati));
        f.Riga(CampoIntero(s.NumTerreni));
        // The tables are indexed by the stratigraphy's own Id, even when the header just written
        // carries the exchange id.
        for (Long k = 1; k <= s.NumStrati; ++k) ScriviStrato(f, m.Strati(s.Id, k));
        for (Long k = 1; k <= s.NumTerreni; ++k)
            ScriviTerrenoArchivio(f, m.TerreniArchivio(s.Id, k), m.OrigineTerreniArchivio(s.Id, k));
    }
}

// A stratigraphy with no entry in the map is known outside by its own Id, so the caller always
// gets a usable number.
Long IdScambio(Long id) {
    const auto& ids = Mod.IdScambioStratigrafie;
    const auto it = ids.find(id);
    return it != ids.end() ? it->second : id;
}

// Gives one more than the largest id found among the last id used, the exchange ids in the map and
// the stratigraphies present. With a last id of 5 and exchange ids 4 and 7 the result is 8. Gaps
// below are not reused, and once the largest reaches kMassimoIdStratigrafie there is no result.
// The new id is not recorded here: until the caller stores it, a second call gives the same
// number.
std::optional<Long> NuovoIdScambio() {
    const Modello& m = Mod;
    Long massimo = std::max<Long>(m.UltimoIdStratigrafia, 0);
    for (const auto& [id, scambio] : m.IdScambioStratigrafie) massimo = std::max(massimo, scambio);
    for (Long i = 0; i < m.NumStratigrafie && i <= m.Stratigrafie.limite(); ++i)
        massimo = std::max({massimo, m.Stratigrafie[i].Id, IdScambio(m.Stratigrafie[i].Id)});
    if (massimo >= kMassimoIdStratigrafie) return std::nullopt;
    return massimo + 1;
}

// Works in two passes, so that a valid stored id is never lost to a stratigraphy that needs a new
// one. Call it after the stratigraphies are in Mod and UltimoIdStratigrafia is up to date, since
// new ids start above it. Stored ids 5, 5 and 0 with a last id of 3 become 5, 6 and 7: the first 5
// holds, the duplicate and the 0 are numbered afterwards.
void AssegnaIdScambio(const std::vector<Long>& idMemorizzati) {
    Mod.IdScambioStratigrafie.clear();
    const Long n = std::min<Long>(Mod.NumStratigrafie, static_cast<Long>(idMemorizzati.size()));
    std::set<Long> presi;
    std::vector<Long> senza;  // positions whose stored id cannot name them
    for (Long i = 0; i < n; ++i) {
        const Long id = idMemorizzati[static_cast<std::size_t>(i)];
        // The range is tested first, so an invalid id never enters presi. The insertion itself
        // detects duplicates: it fails when an earlier stratigraphy already has that id.
        if (id >= 1 && id <= kMassimoIdStratigrafie && presi.insert(id).second)
            Mod.IdScambioStratigrafie[Mod.Stratigrafie[i].Id] = id;
        else
            senza.push_back(i);
    }
    // The others, in block order: the ids above every id held, then (past
    // the bound) the lowest free ones; fewer than kMassimoIdStratigrafie
    // stratigraphies always leave one.
    Long prossimo = std::max(Mod.UltimoIdStratigrafia, presi.empty() ? 0 : *presi.rbegin());
    // Never goes back to 1 inside the loop: ids are only added to presi, so every number already
    // passed over stays taken.
    Long libero = 1;
    for (const Long i : senza) {
        Long id = 0;
        if (prossimo < kMassimoIdStratigrafie) {
            id = ++prossimo;
        } else {
            while (presi.count(libero) != 0) ++libero;
            id = libero;
        }
        presi.insert(id);
        Mod.IdScambioStratigrafie[Mod.Stratigrafie[i].Id] = id;
    }
}

// Translates a reference made with a stored id into the Id given by position. With stored ids 4
// and 9, 9 becomes 2. A 1 becomes 0, because no stratigraphy was stored as 1 and that number now
// belongs to another one; a 7 matches nothing and lies outside 1..2, so it is returned unchanged.
// If a stored id is repeated, the first position wins.
Long IdRinumerato(Long id, const std::vector<Long>& idMemorizzati) {
    for (std::size_t i = 0; i < idMemorizzati.size(); ++i)
        if (idMemorizzati[i] == id) return static_cast<Long>(i) + 1;
    return id >= 1 && id <= static_cast<Long>(idMemorizzati.size()) ? 0 : id;
}

// Stratigraphies are renumbered 1..n in file order; the stored ids are handed back in the same
// order through idMemorizzati, when given, for AssegnaIdScambio and IdRinumerato. Everything
// already held in the tables is replaced from DimensionaStratigrafie on, before the rest of the
// block has been checked.
void LeggiStratigrafie(LettoreItem& r, std::vector<Long>* idMemorizzati) {
    if (idMemorizzati != nullptr) idMemorizzati->clear();
    // A count that cannot be taken is named by its own line.
    const auto errore = [&](const std::string& d) { r.ErroreValore(d); };
    const Long n = r.LeggiLong();
    if (n < 0 || n > kMassimoStratigrafie)
        errore(InLingua("numero di stratigrafie non valido (", "number of stratigraphies not valid (") + Numero(n) +
               ")");
    // Tested before the tables are sized, so a false count cannot cause a large allocation: 3
    // stratigraphies need at least 15 more lines.
    if (static_cast<std::size_t>(n) * kRigheIntestazione > r.RigheRimaste())
        errore(InLingua("il file termina prima delle " + Numero(n) + " stratigrafie dichiarate",
                        "the file ends before the " + Numero(n) + " declared stratigraphies"));
    Long maxId = r.LeggiLong();
    if (maxId < 0 || maxId > kMassimoIdStratigrafie)
        errore(InLingua("limite degli id non valido (", "limit of the ids not valid (") + Numero(maxId) + ")");
    // The stratigraphies take the ids 1..n: the id dimension holds them all.
    if (maxId < n) maxId = n;
    DimensionaStratigrafie(n, maxId);

    for (Long i = 0; i < n; ++i) {
        Stratigrafia s;
        const Long id = r.LeggiLong();  // the stored id: renumbered in file order
        if (idMemorizzati != nullptr) idMemorizzati->push_back(id);
        s.Id = i + 1;
        s.Nome = FormaNome(r.LeggiRiga());
        s.QuotaFalda = r.LeggiSingle();
        if (!NelIntervallo(kIntervalloQuotaFalda, s.QuotaFalda)) errore(FuoriIntervallo(kIntervalloQuotaFalda, s.QuotaFalda));
        s.NumStrati = r.LeggiLong();
        if (s.NumStrati < 0 || s.NumStrati > kMassimoStratiOTerreni)
            errore(InLingua("numero di strati non valido (", "number of layers not valid (") + Numero(s.NumStrati) +
                   ")");
        // The extra line is the number of soils, not yet read at this point: 2 layers need 57
        // lines.
        if (static_cast<std::size_t>(s.NumStrati) * kRigheStrato + 1 > r.RigheRimaste())
            errore(InLingua("il file termina prima dei " + Numero(s.NumStrati) + " strati dichiarati",
                            "the file ends before the " + Numero(s.NumStrati) + " declared layers"));
        s.NumTerreni = r.LeggiLong();
        if (s.NumTerreni < 0 || s.NumTerreni > kMassimoStratiOTerreni)
            errore(InLingua("numero di terreni non valido (", "number of soils not valid (") + Numero(s.NumTerreni) +
                   ")");
        if (static_cast<std::size_t>(s.NumStrati) * kRigheStrato +
                static_cast<std::size_t>(s.NumTerreni) * kRigheTerreno >
            r.RigheRimaste())
            errore(InLingua("il file termina prima degli strati e dei terreni dichiarati",
                            "the file ends before the declared layers and soils"));
        Mod.Stratigrafie[i] = s;
        // The tables must be wide enough before the loops below write to them; the cells of the
        // stratigraphies already read are kept.
        if (!CresciTabelle(s.NumStrati, s.NumTerreni))
            errore(InLingua("troppi strati o terreni per le stratigrafie dichiarate",
                            "too many layers or soils for the declared stratigraphies"));
        for (Long k = 1; k <= s.NumStrati; ++k) Mod.Strati(s.Id, k) = LeggiStrato(r);
        for (Long k = 1; k <= s.NumTerreni; ++k)
            Mod.TerreniArchivio(s.Id, k) = LeggiTerrenoArchivio(r, Mod.OrigineTerreniArchivio(s.Id, k));
    }
}

namespace {

// Where an item of the old form began: the record, or the byte offset when
// the file is read sequentially.
class Segno {
public:
    // The place is noted on construction and at each Qui, which must therefore come before the
    // item is read: once it is read, the reader stands past it. The reader is held by reference
    // and must outlive this object.
    explicit Segno(const LettoreBinario& r) : r_(r) { Qui(); }
    void Qui() { posizione_ = r_.PerRecord() ? r_.Record() : static_cast<long>(r_.Posizione()); }
    [[noreturn]] void Errore(const std::string& d) const {
        throw ErroreLetturaBinaria(r_.Nome(), posizione_, r_.PerRecord(), d);
    }

private:
    const LettoreBinario& r_;
    long posizione_ = 0;
};

// True when `stratigrafie` headers, or `strati` layers and `terreni` soils
// with their source names, can still lie in the file.
bool Entrano(const LettoreBinario& r, std::size_t stratigrafie, std::size_t strati, std::size_t terreni) {
    // By record, a header, a layer, a soil and a source name take one record each, hence the
    // doubled soils: 3 layers and 2 soils need 7 records. In a sequential file the sizes in bytes
    // are added up instead.
    if (r.PerRecord()) return stratigrafie + strati + 2 * terreni <= r.RecordRimasti();
    return stratigrafie * kByteStratigrafia + strati * kByteStrato + terreni * (kByteTerreno + Testo40::lunghezza) <=
           r.ByteRimasti();
}

}  // namespace

// Reads the two counts from the file and leaves the rest to the overload that receives them.
void LeggiStratigrafieBin(LettoreBinario& r) {
    Segno segno(r);
    const Long n = r.LeggiLong();
    if (n < 0 || n > kMassimoStratigrafie)
        segno.Errore(InLingua("numero di stratigrafie non valido (", "number of stratigraphies not valid (") +
                     Numero(n) + ")");
    segno.Qui();
    const Long maxId = r.LeggiLong();
    if (maxId < 0 || maxId > kMassimoIdStratigrafie)
        segno.Errore(InLingua("limite degli id non valido (", "limit of the ids not valid (") + Numero(maxId) + ")");
    LeggiStratigrafieBin(r, n, maxId);
}

// For callers that already hold the two counts; they are checked again here because they size the
// tables.
void LeggiStratigrafieBin(LettoreBinario& r, Long n, Long maxId) {
    Segno segno(r);
    if (n < 0 || n > kMassimoStratigrafie || !Entrano(r, static_cast<std::size_t>(n), 0, 0))
        segno.Errore(InLingua("numero di stratigrafie non valido (", "number of stratigraphies not valid (") +
                     Numero(n) + ")");
    if (maxId < 0 || maxId > kMassimoIdStratigrafie)
        segno.Errore(InLingua("limite degli id non valido (", "limit of the ids not valid (") + Numero(maxId) + ")");
    DimensionaStratigrafie(n, maxId);

    for (Long i = 0; i < n; ++i) {
        segno.Qui();
        const std::string intestazione = r.LeggiByte(kByteStratigrafia);
        Stratigrafia s = StratigrafiaDaByte(reinterpret_cast<const std::uint8_t*>(intestazione.data()));
        s.Nome = FormaNome(s.Nome.str());
        // Unlike the text form, the stored Id is kept and is the row of the tables, so it must lie
        // within 0..maxId before any layer or soil is stored under it.
        if (s.Id < 0 || s.Id > maxId)
            segno.Errore(InLingua("id di stratigrafia fuori dai limiti (", "stratigraphy id out of range (") +
                         Numero(s.Id) + ")");
        if (s.NumStrati < 0 || s.NumStrati > kMassimoStratiOTerreni)
            segno.Errore(InLingua("numero di strati non valido (", "number of layers not valid (") +
                         Numero(s.NumStrati) + ")");
        if (s.NumTerreni < 0 || s.NumTerreni > kMassimoStratiOTerreni)
            segno.Errore(InLingua("numero di terreni non valido (", "number of soils not valid (") +
                         Numero(s.NumTerreni) + ")");
        if (!Entrano(r, 0, static_cast<std::size_t>(s.NumStrati), static_cast<std::size_t>(s.NumTerreni)))
            segno.Errore(InLingua("il file termina prima degli strati e dei terreni dichiarati",
                                  "the file ends before the declared layers and soils"));
        Mod.Stratigrafie[i] = s;
        if (!CresciTabelle(s.NumStrati, s.NumTerreni))
            segno.Errore(InLingua("troppi strati o terreni per le stratigrafie dichiarate",
                                  "too many layers or soils for the declared stratigraphies"));
        // The header has already been copied into Mod here, so undoing a refusal is up to the
        // caller's transaction. The mark still points at the header, which holds the level.
        if (!NelIntervallo(kIntervalloQuotaFalda, s.QuotaFalda))
            segno.Errore(FuoriIntervallo(kIntervalloQuotaFalda, s.QuotaFalda));
        for (Long k = 1; k <= s.NumStrati; ++k) {
            segno.Qui();
            const std::string b = r.LeggiByte(kByteStrato);
            Strato& strato = Mod.Strati(s.Id, k);
            strato = StratoDaByte(reinterpret_cast<const std::uint8_t*>(b.data()));
            strato.Origine = FormaNome(strato.Origine.str());
            strato.Terreno.Nome = FormaNome(strato.Terreno.Nome.str());
            const Single spessore = Mod.Strati(s.Id, k).Spessore;
            if (!NelIntervallo(kIntervalloSpessoreStrato, spessore))
                segno.Errore(FuoriIntervallo(kIntervalloSpessoreStrato, spessore));
        }
        for (Long k = 1; k <= s.NumTerreni; ++k) {
            const std::string b = r.LeggiByte(kByteTerreno);
            Terreno& terreno = Mod.TerreniArchivio(s.Id, k);
            terreno = TerrenoDaByte(reinterpret_cast<const std::uint8_t*>(b.data()));
            terreno.Nome = FormaNome(terreno.Nome.str());
            // The source name is read separately, right after its soil; Entrano counts it as an
            // item of its own.
            Mod.OrigineTerreniArchivio(s.Id, k) = FormaNome(r.LeggiTestoFisso(Testo40::lunghezza));
        }
    }
}

// Applies the exchange rule to the model itself, losing the original levels. A caller that needs
// them back takes FaldeStratigrafie first and passes the result to RimettiFalde.
void AnnullaFaldeSottoGliStrati() {
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) {
        Stratigrafia& s = Mod.Stratigrafie[i];
        s.QuotaFalda = QuotaFaldaDiScambio(s);
    }
}

// The levels are listed by position in Mod.Stratigrafie, not by Id, so the stratigraphies must not
// be added, removed or reordered before RimettiFalde.
std::vector<Single> FaldeStratigrafie() {
    std::vector<Single> falde;
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) falde.push_back(Mod.Stratigrafie[i].QuotaFalda);
    return falde;
}

// Stops at the shorter of the two lists; stratigraphies beyond the saved levels keep the level
// they have.
void RimettiFalde(const std::vector<Single>& falde) {
    for (Long i = 0; i < Mod.NumStratigrafie && static_cast<std::size_t>(i) < falde.size(); ++i)
        Mod.Stratigrafie[i].QuotaFalda = falde[static_cast<std::size_t>(i)];
}

// Gives 0 when there are no stratigraphies, so that numbering starts from 1.
Long IdMassimoStratigrafie() {
    Long massimo = 0;
    for (Long i = 0; i < Mod.NumStratigrafie; ++i) massimo = std::max(massimo, Mod.Stratigrafie[i].Id);
    return massimo;
}

// The whole text is composed in memory first, so an exception while composing it returns an error
// before the file on disk is touched. The stratigraphies go out under their own Ids and with their
// levels as held, not in the exchange form.
Esito SalvaFileStratigrafie(const std::string& percorso) {
    FileTesto f;
    try {
        f.Riga("VERSIONE 3");
        ScriviStratigrafie(f);
    } catch (const std::exception& e) {
        return Esito::Errore(percorso + ": " + e.what());
    }
    return SostituisciFile(percorso, f.Contenuto());
}

// The version in the heading decides the reader: 3 takes the text form, the exact heading VERSIONE
// 2 the binary one, and the others are refused. An unsupported version also shows a warning,
// whereas the other failures are only described in esito, which may be null.
bool ApriFileStratigrafie(const std::string& percorso, Esito* esito) {
    const auto fallisci = [&](const std::string& causa) {
        if (esito != nullptr) *esito = Esito::Errore(causa);
        return false;
    };
    const auto incompatibile = [&](double versione) {
        AvvisoStratigrafiaIncompatibile();
        return fallisci(percorso + (Inglese() ? ": version " : ": versione ") + TestoVersione(versione) +
                        (Inglese() ? " not supported" : " non supportata"));
    };

    auto dati = LeggiFileBinario(PercorsoDiSistema(percorso));
    if (!dati)
        return fallisci(percorso + (Inglese() ? ": the file cannot be opened" : ": impossibile aprire il file") +
                        MotivoNonApribile(PercorsoDiSistema(percorso)));
    LeggiIntestazione(*dati);
    const double versione = VersioneIntestazione();

    try {
        // Declared inside the try, so that leaving without Conferma, by a return or by an
        // exception, puts the model back before a catch block builds its message.
        Transazione transazione;
        if (versione >= 3) {
            LettoreItem r(*dati, percorso);
            Mod.IntestazioneFile = r.LeggiTesto();
            // Worked out again because the heading has just been replaced by the first item as the
            // text reader sees it.
            const double v = VersioneIntestazione();
            if (v > 3) return incompatibile(v);
            LeggiStratigrafie(r);
        } else {
            if (Rifila(Mod.IntestazioneFile.str()) != "VERSIONE 2") return incompatibile(versione);
            LettoreBinario r(std::move(*dati), percorso, LettoreBinario::kRecordVecchio);
            // The heading occupies the first record; the block starts at the second.
            r.VaiARecord(2);
            LeggiStratigrafieBin(r);
        }
        // Set before the confirmation, so that the last id and the stratigraphies it comes from
        // are accepted together.
        Mod.UltimoIdStratigrafia = IdMassimoStratigrafie();
        transazione.Conferma();
    } catch (const ErroreLettura& e) {
        return fallisci(DescriviErroreLettura(e));
    } catch (const std::exception& e) {
        return fallisci(percorso + ": " + e.what());
    }
    if (esito != nullptr) *esito = Esito::Ok();
    return true;
}

void AvvisoStratigrafiaIncompatibile() {
    MostraMessaggio(Inglese() ? "Stratigraphy not compatible!" : "Stratigrafia non compatibile!", TitoloAvviso(),
                    Icona::Avviso);
}

// The detail goes on a second line of the same message; when it is empty the text is that of the
// overload without arguments.
void AvvisoStratigrafiaIncompatibile(const std::string& dettaglio) {
    const std::string testo = Inglese() ? "Stratigraphy not compatible!" : "Stratigrafia non compatibile!";
    MostraMessaggio(dettaglio.empty() ? testo : testo + "\n" + dettaglio, TitoloAvviso(), Icona::Avviso);
}

std::string DescriviErroreLettura(const ErroreLettura& e) {
    std::string t = "File " + e.file();
    const auto* binario = dynamic_cast<const ErroreLetturaBinaria*>(&e);
    if (binario != nullptr) {
        t += (binario->PerRecord() ? ", record " : ", byte ") + Numero(e.riga());
    } else if (e.riga() > 0) {
        t += (Inglese() ? ", line " : ", riga ") + Numero(e.riga());
    }
    return t + ": " + e.descrizione();
}

}  // namespace vantora
