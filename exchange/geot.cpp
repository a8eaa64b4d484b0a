/*
 * Reads a structural exchange file into the model store in one forward pass: header, beams,
 * plinths and piles, mats, then a completion step. Elements, their combinations and the shells are
 * gathered in one reader object and moved to Mod only at completion, while header data, settings
 * and mat nodes go to Mod and Imp as they are read. The reading therefore runs inside a
 * Transazione, which puts both stores back when an error is thrown. The order is fixed: the header
 * gives the combination count that the later records rely on, and the depths need the complete
 * list of elements. Messages to the user wait until the reading has succeeded.
 */
#include "exchange/geot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <new>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/combinations.h"
#include "core/model.h"
#include "core/numeric.h"
#include "core/numtext.h"
#include "core/outlines.h"
#include "core/physical_ranges.h"
#include "core/platform/item_reader.h"
#include "core/platform/messages.h"
#include "core/setting_factors.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/transaction.h"
#include "exchange/macro_mats.h"
#include "exchange/mats.h"
#include "exchange/strat_block.h"

namespace vantora {
namespace {

// pi as the structural model's sizes have always been computed with.
constexpr double kPiGreco = 3.14159265358979;
// Element, node, shell, station and combination indices are 16-bit.
constexpr Long kMassimoIndice = 32767;
// Memory bounds of a model: cells of CombElementi, and soil pressures of all
// beam stations and combinations (three values each).
constexpr std::uint64_t kMassimoCelleCombinazioni = std::uint64_t{1} << 24;
// 2^26 values of four bytes are 256 MiB. CombinazioniTrave adds up the need of each beam and stops
// before it dimensions the tables that would pass this sum.
constexpr std::uint64_t kMassimoPressioniStazioni = std::uint64_t{1} << 26;
// Eccentricity of a plinth without axial force (99999999 held as a Single).
constexpr Single kEccentricitaSenzaAssiale = 99999999.0f;
// Elements listed by name in the message on unknown stratigraphies.
constexpr std::size_t kNomiNelMessaggio = 20;

// Shown by Leggi after a successful reading, when a combination of type 9 was met and
// Mod.Normativa is above 4.
constexpr const char* kMessaggioApproccio =
    "Le verifiche geotecniche ai sensi del DM 2018 richiedono l'utilizzo dell'approccio progettuale di TIPO 2.";

// A number as element names and kind codes write it: one leading blank when
// it is not negative.
std::string NumeroInNome(Long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

bool Inglese() { return Mod.LinguaInglese != 0; }

// Rotation of plinths and caps: an angle above 360 is brought back into
// 0..360; negative angles stay.
Single NormalizzaAngolo(Single alfa) {
    // The test is strict, so 360 itself stays 360, while 720 becomes 0 and 725 becomes 5.
    if (alfa > 360) return static_cast<Single>(alfa - 360.0 * std::floor(alfa / 360.0));
    return alfa;
}

// Direction of a beam from its first to its second end, degrees 0..360.
Single AngoloTrave(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // A zero dx is taken apart because the slope below divides by it. Two coincident ends also
    // come here and give 90.
    if (dx == 0) return dy >= 0 ? 90.0f : 270.0f;
    if (dy == 0) return dx > 0 ? 0.0f : 180.0f;
    // The arctangent of the absolute slope lies between 0 and 90 degrees, and the signs of dx and
    // dy then choose the quadrant: dx = -1, dy = 1 gives 45 here and 180 - 45 = 135 below.
    const double a = std::atan(std::fabs(dy / dx)) / kRadianteGrado;
    if (dx > 0 && dy > 0) return static_cast<Single>(a);
    if (dx < 0 && dy > 0) return static_cast<Single>(180 - a);
    if (dx < 0 && dy < 0) return static_cast<Single>(180 + a);
    return static_cast<Single>(360 - a);
}

// Equivalent plan size B of a single pile or pile cap of `tipo` 3..10 and
// its L (equal to B where the table gives no other).
void DimensioniPalo(Long tipo, double d, double ix, double iy, Single& b, Single& l) {
    switch (tipo) {
        case 3:
        case 4:
            b = static_cast<Single>(2 * d);
            l = b;
            break;
        case 5:
            // One row of two piles: with d = 50 and ix = 150 the plan is B = 50 by L = 200.
            b = static_cast<Single>(d);
            l = static_cast<Single>(ix + d);
            break;
        case 6: {
            // Square of the area of the equilateral triangle of side s.
            const double s = ix + d * std::sin(kPiGreco / 3) / std::sin(kPiGreco / 6);
            // The side s is that of the triangle drawn around the three pile circles, not through
            // their centres. The area is s * s * cos(30 degrees) / 2: for ix = 150 and d = 50, s
            // is about 236.6 and B about 155.7.
            b = static_cast<Single>(std::sqrt(s * s * std::cos(kPiGreco / 6) / 2));
            l = b;
            break;
        }
        case 7:
            // B always comes from the Y spacing and L from the X spacing, so B may be the larger
            // of the two here and in types 8 and 10.
            b = static_cast<Single>(iy + d);
            l = static_cast<Single>(ix + d);
            break;
        case 8:
        case 10:
            b = static_cast<Single>(iy + d);
            l = static_cast<Single>(2 * ix + d);
            break;
        case 9: {
            // Square of the area of the regular pentagon of apothem a.
            const double a = d / 2 + ix / (2 * std::tan(kPiGreco / 5));
            // The apothem is that of the pentagon through the pile centres plus one pile radius.
            // Five triangles of base s and height a make up the area: for ix = 150 and d = 50, a
            // is about 128.2, s about 186.3 and B about 244.4.
            const double s = 2 * a * std::tan(kPiGreco / 5);
            b = static_cast<Single>(std::sqrt(5 * a * s / 2));
            l = b;
            break;
        }
        default:
            b = l = 0;
    }
}

// Runs the reading of one record; a read error inside it is given the name
// of the element, so that the message says which record is wrong.
template <typename F>
void NelRecord(const std::string& nome, F&& leggi) {
    try {
        leggi();
    } catch (const ErroreLettura& e) {
        // Errors raised by the record readers may already begin with the element name; those pass
        // unchanged, so that the name does not appear twice.
        if (e.descrizione().rfind(nome, 0) == 0) throw;
        throw ErroreLettura(e.file(), e.riga(), nome + ": " + e.descrizione());
    }
}

// A beam whose extent is neither its axis nor two opposite corners.
struct IngombroIncerto {
    // The values needed by TestoIngombriIncerti, copied here because the message is built after
    // the reader has gone. The points are the four coordinates as read, and the line is that of
    // the last of them.
    std::string elemento;
    long riga = 0;
    std::array<double, 4> punti{};
    double scarto = 0;
    Single b = 0;
};

// One object serves one reading: Esegui is called once, since the lists it fills are not emptied
// first. The caller takes the public warning lists after Esegui has returned. The item reader is
// held by reference and must outlive the object.
class LetturaGeot {
public:
    LetturaGeot(LettoreItem& r, bool combinazioni) : r_(r), comb_(combinazioni) {}

    // Reads the file and completes the model; throws ErroreLettura.
    void Esegui();

    std::vector<StratigrafiaMancante> mancanti;
    std::vector<IngombroIncerto> ingombriIncerti;
    bool avvisoApproccio = false;

private:
    void PreparaStratigrafie();
    Stratigrafia Stratigrafia_(const ItemLibero& item, const std::string& elemento);
    void VerificaColonne();
    Single Libero() { return r_.ComeSingle(r_.LeggiLibero()); }
    // Steps over items whose values are not used. The count must match the record layout exactly,
    // because the items have no names and a wrong count shifts every value after it.
    void Salta(int n) {
        for (int i = 0; i < n; ++i) (void)r_.LeggiLibero();
    }
    CombElemento TestaCombinazione();
    // A pile modulus or weight just read: outside its range it is kept as
    // read and noted with the file and the line (the pile runs refuse it).
    void MaterialeLetto(const IntervalloFisico& intervallo, Single valore) {
        // Must be called right after the value is read, because the line in the warning is that of
        // the last item taken from the reader.
        if (NelIntervallo(intervallo, valore)) return;
        const std::string luogo = "File " + r_.Nome() + (Mod.LinguaInglese != 0 ? ", line " : ", riga ") +
                                  std::to_string(r_.RigaUltimoItem());
        NotaAvvisoLettura(luogo + ": " +
                          ValoreFuoriIntervallo(intervallo, valore,
                                                Mod.LinguaInglese != 0 ? intervallo.nomeInglese : intervallo.nome));
    }

    void Intestazione();
    void Travi();
    void Trave(Elemento& el, const std::string& nome);
    void CombinazioniTrave(Elemento& el, long rigaB);
    void PlintiEPali();
    void Plinto(Elemento& el, Long tipo, double x, double y, Single z);
    void Palo(Elemento& el, Long tipo, Single z);
    void Platee();
    void Nodo(NodoPlatea& n);
    void Completa();
    void RaggruppaGusci();
    void QuoteInProfondita();
    void PaliSottoTraviEPlatee();

    LettoreItem& r_;
    const bool comb_;
    Single versione_ = 0;
    Long nc_ = 0;  // combinations of every element (0 without combinations)

public:
    // Read without combinations: the count the header gives all the same
    // (a file written with combinations, read without, fails on its
    // records; its error then says why).
    Long ncDichiarate = 0;

private:
    long rigaNc_ = 0;  // the line of nc_
    // Counts declared in the file. Fewer records than declared are accepted, so Completa uses
    // their sum only as the size of the tables and not as the number of elements.
    Long nb_ = 0, np_ = 0;
    std::vector<Elemento> elementi_ = std::vector<Elemento>(1);  // entry 0 unused
    // Completa walks this list with one running index, so each element read with combinations must
    // append exactly nc_ entries, no more and no fewer.
    std::vector<CombElemento> combinazioni_;  // nc_ per element, in element order
    // Running sum over all beams, so that many beams of moderate size are stopped as well as a
    // single huge one.
    std::uint64_t pressioniStazioni_ = 0;

    // From the id written in the file to the place in Mod.Stratigrafie.
    std::unordered_map<Long, Long> posizioneStrat_;
    Stratigrafia primaStrat_;
    // False when the model has no stratigraphies at all; unknown ids are then not reported, since
    // there is nothing to compare them with.
    bool stratDefinite_ = false;

    // Both stay 0 unless the whole mat section has been read, and Completa takes ns_ above 0 as
    // the sign that there are mats.
    Long nn_ = 0, ns_ = 0;
    std::vector<GuscioPlatea> gusci_ = std::vector<GuscioPlatea>(1);  // entry 0 unused
    // The file line of each shell, parallel to gusci_. Any reordering of the shells must be
    // applied to both.
    std::vector<long> righeGusci_ = std::vector<long>(1);
    // The mat numbers in order of first appearance, each once.
    std::vector<Long> listaPlatee_;
};

// The file names each stratigraphy by the id the structural program gave
// it ("stra.geo" stored it with that id), not by its place nor by the Id it
// was renumbered to.
void LetturaGeot::PreparaStratigrafie() {
    // The stored count is held within the entries the table really has, so that the loop cannot
    // index past its end. An empty table has limit -1 and gives n = 0.
    const Long n = std::clamp<Long>(Mod.NumStratigrafie, 0, Mod.Stratigrafie.limite() + 1);
    // try_emplace leaves an existing key alone: when two stratigraphies share an exchange id, the
    // first in the list is the one found.
    for (Long i = 0; i < n; ++i) posizioneStrat_.try_emplace(IdScambio(Mod.Stratigrafie[i].Id), i);
    stratDefinite_ = n > 0;
    // A copy, used for every element without a valid id; with an empty table it is a default
    // record.
    primaStrat_ = Mod.Stratigrafie.limite() >= 0 ? Mod.Stratigrafie[0] : Stratigrafia{};
}

// The stratigraphy of an element: the one the id names, or the first of the
// list when the id is 0 or names none (an unknown id is reported once the
// file has been read).
Stratigrafia LetturaGeot::Stratigrafia_(const ItemLibero& item, const std::string& elemento) {
    const Long id = r_.ComeLong(item);
    if (id != 0) {
        if (const auto it = posizioneStrat_.find(id); it != posizioneStrat_.end()) return Mod.Stratigrafie[it->second];
        // Only noted, not an error: the element goes on with the first stratigraphy and the user
        // is told once the reading has succeeded.
        if (stratDefinite_) mancanti.push_back({elemento, id});
    }
    return primaStrat_;
}

// Called where combinations are about to be used, not in the header: a file with too large a count
// but no record that needs it is still read. The error names the header line where the count
// stood.
void LetturaGeot::VerificaColonne() {
    if (nc_ > kMassimoIndice)
        r_.ErroreRiga(rigaNc_, InLingua("troppe combinazioni di carico (", "too many load combinations (") +
                                   std::to_string(nc_) + InLingua(", al massimo ", ", at most ") +
                                   std::to_string(kMassimoIndice) + ")");
}

// The three leading items shared by the combinations of beams, plinths and piles. What follows
// them differs by element, so each caller reads the rest.
CombElemento LetturaGeot::TestaCombinazione() {
    CombElemento c;
    c.Numero = r_.LeggiLong();
    c.Tipo = r_.LeggiInteger();
    c.Sisma = r_.LeggiInteger();
    // The flag is only ever raised during the reading; Completa derives the design approach from
    // it at the end.
    if (c.Tipo == 9) Mod.FlagCombinazioneA2 = 1;
    return c;
}

void LetturaGeot::Esegui() {
    PreparaStratigrafie();
    // Cleared before the first combination is read, otherwise a flag left by an earlier file would
    // decide the approach of this one. A reading without combinations leaves it untouched.
    if (comb_) Mod.FlagCombinazioneA2 = 0;
    Intestazione();
    Travi();
    PlintiEPali();
    Platee();
    Completa();
}

// Reads the items in file order up to and including the number of beams. What it leaves in
// versione_, nc_ and nb_ steers all the sections after it.
void LetturaGeot::Intestazione() {
    Mod.IntestazioneFile = r_.LeggiTesto();
    // The version: characters 9 to 15 of the 15 stored (single-byte) characters.
    const std::array<char, 15> intestazione = Mod.IntestazioneFile.byte();
    // Offset 8 is the ninth character, the blank after the word: "VERSIONE 4" leaves " 4" and
    // gives 4. The value is not rounded here.
    versione_ = static_cast<Single>(ValoreIniziale(std::string_view(intestazione.data() + 8, 7)));

    // The two ways of reading take the same item with different widths, and only the reading with
    // combinations keeps it.
    if (comb_) {
        Imp.RiservatoGeot = r_.LeggiLong();
    } else {
        (void)r_.LeggiInteger();
    }
    Imp.RiservatoSuper = r_.LeggiSingle();
    if (comb_) {
        nc_ = r_.LeggiLong();
        // The line is kept because the upper limit is checked much later, when the reader has
        // moved on.
        rigaNc_ = r_.RigaUltimoItem();
        if (nc_ < 0)
            r_.ErroreRiga(rigaNc_, InLingua("numero di combinazioni di carico negativo (",
                                            "negative number of load combinations (") +
                                       std::to_string(nc_) + ")");
    } else {
        // The declared count is kept only to explain a later failure. With nc_ at 0 no section
        // expects combination blocks, so a file that has them fails at one of its records.
        ncDichiarate = r_.LeggiInteger();
        nc_ = 0;
    }
    Imp.IndiceUnitaLunghezza = r_.LeggiLong();
    Imp.FormatoImmagine = r_.LeggiLong();
    // Values above 1 are brought down to 1; lower ones stay as read.
    if (Imp.FormatoImmagine > 1) Imp.FormatoImmagine = 1;
    Imp.IndiceUnitaForza = r_.LeggiLong();
    Imp.IndiceUnitaLunghezzaScambio = r_.LeggiLong();
    Imp.IndiceUnitaForzaScambio = r_.LeggiLong();

    // Files above version 3 carry this extra block. For older ones the settings in it keep the
    // values they had before the reading.
    if (versione_ > 3) {
        for (int i = 0; i < 5; ++i) r_.SaltaRiga();
        Mod.Normativa = r_.LeggiInteger();
        Imp.MaterialeEsistente = r_.LeggiLong();
        CombinazioniDefault(Mod.Normativa);
        Imp.ZonaSismica = r_.LeggiLong();
        Imp.FattoreQx = r_.LeggiSingle();
        Imp.FattoreQy = r_.LeggiSingle();
        Imp.FattoreQz = r_.LeggiSingle();
        Imp.ClasseDuttilita = r_.LeggiLong();
        Imp.FlagGammaRDUnitario = r_.LeggiLong();
        Imp.KhModello = r_.LeggiSingle();
        Imp.DatoSismico1 = r_.LeggiSingle();
        Imp.DatoSismico2 = r_.LeggiSingle();
        Imp.DatoSismico3 = r_.LeggiSingle();
        Imp.CoeffProtezioneSismica = r_.LeggiSingle();
        Imp.CoeffFondazione = r_.LeggiSingle();
        Imp.CoeffStruttura = r_.LeggiSingle();
        Imp.CoeffIntensitaSismica = r_.LeggiSingle();
        // A factor above 1 is chosen only if a horizontal Q factor differs from 1, the unit flag
        // is 0 and the material is not marked as existing. Class 0 then gives 1.3, class 1 gives
        // 1.1 and other classes 1.0.
        if ((Imp.FattoreQx != 1.0f || Imp.FattoreQy != 1.0f) && Imp.FlagGammaRDUnitario == 0 &&
            Imp.MaterialeEsistente == 0) {
            Imp.GammaRD = Imp.ClasseDuttilita == 0 ? 1.3f : Imp.ClasseDuttilita == 1 ? 1.1f : 1.0f;
        } else {
            Imp.GammaRD = 1.0f;
        }
        if (versione_ >= 5) {
            (void)r_.LeggiLibero();
            // From version 5 the file states the factor itself, and it replaces the one just
            // derived.
            Imp.GammaRD = r_.LeggiSingle();
        }
    }
    (void)r_.LeggiLibero();
    nb_ = r_.ComeLong(r_.LeggiLibero());
    // Checked before any beam is read, since PlintiEPali subtracts nb_ from the same limit to find
    // how many plinths still fit.
    if (nb_ < 0 || nb_ > kMassimoIndice)
        r_.ErroreValore(InLingua("numero di travi ", "number of beams ") + std::to_string(nb_) +
                        InLingua(" fuori dai limiti (0..", " out of range (0..") + std::to_string(kMassimoIndice) +
                        ")");
}

// The end marker closes the list, not the count, so fewer beams than declared are accepted and
// more are refused.
void LetturaGeot::Travi() {
    Long lette = 0;
    for (;;) {
        const ItemLibero primo = r_.LeggiLibero();
        if (primo.Uguale("TRAVI FINE")) break;
        // Tested before the record is parsed, so that a missing marker is reported as such and not
        // as an unreadable beam made of the items of the next section.
        if (lette >= nb_)
            r_.Errore(InLingua("le travi sono più delle " + std::to_string(nb_) + " dichiarate (manca \"TRAVI FINE\"?)",
                               "more beams than the " + std::to_string(nb_) + " declared (\"TRAVI FINE\" missing?)"));
        Elemento el;
        // The item compared with the marker is also the beam number, which is why it is read here
        // and not in Trave.
        el.Numero = r_.ComeLong(primo);
        el.Nome = "Trave n. " + NumeroInNome(el.Numero);
        const std::string nome = el.Nome.rifilato();
        // The beam is added to the list only after its whole record has been read.
        NelRecord(nome, [&] { Trave(el, nome); });
        elementi_.push_back(std::move(el));
        ++lette;
    }
}

void LetturaGeot::Trave(Elemento& el, const std::string& nome) {
    el.Tipo = "TRV";
    el.Nodi[0] = r_.LeggiLong();
    el.Nodi[1] = r_.LeggiLong();
    el.Strat = Stratigrafia_(r_.LeggiLibero(), nome);
    el.X1 = r_.LeggiCoordinata();
    el.Y1 = r_.LeggiCoordinata();
    const Single z1 = Libero();
    el.X2 = r_.LeggiCoordinata();
    el.Y2 = r_.LeggiCoordinata();
    const Single z2 = Libero();
    for (double& v : el.Ingombro) v = r_.LeggiCoordinata();
    // The lines of the extent, of B and of L are noted as they are read, because the tests on them
    // come after later items have moved the reader on.
    const long rigaIngombro = r_.RigaUltimoItem();
    el.B = r_.LeggiSingle();
    const long rigaB = r_.RigaUltimoItem();
    el.H = r_.LeggiSingle();
    const Single d = Libero();
    el.L = r_.LeggiSingle();
    const long rigaL = r_.RigaUltimoItem();
    el.LTravata = r_.LeggiSingle();
    // Written as a negation so that a value that is not a number is refused too. B divides L in
    // CombinazioniTrave, so it has to be positive.
    if (!(el.B > 0))
        r_.ErroreRiga(rigaB, nome + InLingua(": larghezza B non positiva (", ": width B not positive (") +
                                 FormattaNumero(el.B, 2) + ")");
    if (!(el.L > 0))
        r_.ErroreRiga(rigaL, nome + InLingua(": lunghezza L non positiva (", ": length L not positive (") +
                                 FormattaNumero(el.L, 2) + ")");
    // The extent is copied before AsseTrave receives the element, so that the warning shows the
    // values as read.
    const std::array<double, 4> letto = el.Ingombro;
    const AsseLetto asse = AsseTrave(el);
    if (asse.forma == FormaIngombro::Incerta) ingombriIncerti.push_back({nome, rigaIngombro, letto, asse.scarto, el.B});
    // Taken after AsseTrave, from the axis ends as they stand once it has run.
    el.Angolo = AngoloTrave(el.X1, el.Y1, el.X2, el.Y2);
    // The mean of the two end heights less the distance d: ends at 100 and 120 with d = 60 give a
    // base at 50. This is still a height; QuoteInProfondita turns it into a depth at the end.
    el.QuotaBase = static_cast<Single>((static_cast<double>(z1) + z2) / 2 - d);
    el.NumComb = nc_;
    if (comb_ && nc_ > 0) CombinazioniTrave(el, rigaB);
}

// The combination blocks of a beam: actions, and the soil pressures resampled
// onto w stations equally spaced along the beam (w odd, at least 3). Too
// many stations are named by the line of the width B.
void LetturaGeot::CombinazioniTrave(Elemento& el, long rigaB) {
    VerificaColonne();
    const std::string nome = el.Nome.rifilato();
    const double rapporto = static_cast<double>(el.L) / (1.5 * static_cast<double>(el.B));
    // The bound is tested on the double, before the cast, because converting a value beyond the
    // range of a Long is undefined. The negated form also stops a ratio that is not a number.
    if (!(rapporto < kMassimoIndice))
        r_.ErroreRiga(rigaB,
                      nome + InLingua(": troppe stazioni lungo la trave (larghezza B troppo piccola rispetto a L)",
                                      ": too many stations along the beam (width B too small for L)"));
    // About one station every 1.5 B, then raised to an odd number. L = 600 and B = 100 give 4 + 1
    // = 5 stations; L = 450 gives 3 + 1 = 4, raised to 5. The smallest result is 3.
    Long w = static_cast<Long>(std::nearbyint(rapporto)) + 1;
    if (w < 2) w = 2;
    if (w % 2 == 0) ++w;
    // Tested again because the rounding, the added station and the step to an odd number can pass
    // the limit: a ratio of 32766.8 ends at 32769.
    if (w > kMassimoIndice)
        r_.ErroreRiga(rigaB,
                      nome + InLingua(": troppe stazioni lungo la trave", ": too many stations along the beam"));
    // Three tables of (w + 1) rows by (nc_ + 1) columns, row and column 0 included. The product is
    // formed in 64 bits so that it cannot wrap before the comparison.
    pressioniStazioni_ += 3 * static_cast<std::uint64_t>(w + 1) * static_cast<std::uint64_t>(nc_ + 1);
    if (pressioniStazioni_ > kMassimoPressioniStazioni)
        r_.ErroreRiga(rigaB, nome + InLingua(": le stazioni delle travi superano la memoria consentita al modello",
                                             ": the stations of the beams exceed the memory allowed to the model"));

    el.NumStazioni = w;
    // Stations are numbered from 1 and entry 0 is unused, as in the rows of the pressure tables.
    el.Stazioni.assign(static_cast<std::size_t>(w) + 1, 0.0f);
    const Single passo = el.L / static_cast<Single>(w - 1);
    // Starts one step before the beam so that the first addition lands on 0.
    Single x = -passo;
    for (Long k = 1; k <= w; ++k) {
        x += passo;
        // The two ends are set exactly, because repeated addition in single precision would leave
        // the last station slightly off L.
        el.Stazioni[static_cast<std::size_t>(k)] = k == 1 ? 0.0f : k == w ? el.L : x;
    }
    el.PressioniSX.ridimensiona(w, nc_);
    el.PressioniCE.ridimensiona(w, nc_);
    el.PressioniDX.ridimensiona(w, nc_);

    std::vector<Single> s, psx, pce, pdx;
    for (Long j = 1; j <= nc_; ++j) {
        CombElemento c = TestaCombinazione();
        c.EccB = r_.LeggiSingle();
        c.EccL = r_.LeggiSingle();
        c.TB = r_.LeggiSingle();
        c.TL = r_.LeggiSingle();
        c.N = r_.LeggiSingle();
        // Positive values are cut to 0, so both limits are kept as zero or negative.
        c.TTmin = std::min(Libero(), 0.0f);
        c.TTmax = std::min(Libero(), 0.0f);
        const Integer np = r_.LeggiInteger();
        const std::string blocco = nome + InLingua(", combinazione ", ", combination ") + std::to_string(c.Numero);
        // Two points are the least that make an interval to interpolate in.
        if (np < 2)
            r_.ErroreValore(blocco +
                            InLingua(": servono almeno due punti di pressione lungo la trave (",
                                     ": at least two pressure points along the beam are needed (") +
                            std::to_string(np) + ")");
        const std::size_t n = static_cast<std::size_t>(np);
        // The buffers are shared by all the combinations and sized anew for each one. Points are
        // numbered from 1, and entry 0 is unused.
        s.assign(n + 1, 0);
        psx.assign(n + 1, 0);
        pce.assign(n + 1, 0);
        pdx.assign(n + 1, 0);
        long rigaAscissa = 0;  // the line of the last abscissa read
        for (std::size_t p = 1; p <= n; ++p) {
            s[p] = r_.LeggiSingle();
            rigaAscissa = r_.RigaUltimoItem();
            psx[p] = r_.LeggiSingle();
            pce[p] = r_.LeggiSingle();
            pdx[p] = r_.LeggiSingle();
            // Equal neighbouring abscissae are allowed, as a jump in the pressure; only a step
            // backwards is refused.
            if (p > 1 && s[p] < s[p - 1])
                r_.ErroreRiga(rigaAscissa,
                              blocco + InLingua(": le ascisse dei punti di pressione non sono crescenti",
                                                ": the abscissae of the pressure points are not increasing"));
        }
        // Guarantees at least one interval of positive length. Without it the two searches below
        // would run past the ends of the list.
        if (!(s[n] > s[1]))
            r_.ErroreRiga(rigaAscissa, blocco + InLingua(": i punti di pressione hanno tutti la stessa ascissa",
                                                         ": the pressure points all have the same abscissa"));

        // First and last interval of positive length: a station before the
        // first point or after the last one extrapolates from them.
        std::size_t primoTratto = 1, ultimoTratto = n - 1;
        while (!(s[primoTratto] < s[primoTratto + 1])) ++primoTratto;
        while (!(s[ultimoTratto] < s[ultimoTratto + 1])) --ultimoTratto;

        // Stations come in increasing order, so r only moves forward within a combination and the
        // points are scanned once for all the stations.
        std::size_t r = 1;
        for (Long k = 1; k <= w; ++k) {
            // The last station takes the values of the last point as they are, even if that point
            // does not lie exactly at L.
            Single vsx = psx[n], vce = pce[n], vdx = pdx[n];
            if (k < w) {
                const Single xs = el.Stazioni[static_cast<std::size_t>(k)];
                std::size_t t = primoTratto;
                if (xs >= s[1]) {
                    while (r < n - 1 && s[r + 1] <= xs) ++r;
                    // With abscissae 0, 100, 100, 200 a station at 100 moves r to 3 and is read
                    // from the interval 100..200, so at a jump the value after it is taken.
                    // Intervals of zero length are never chosen, and the division by ds is
                    // therefore defined.
                    t = xs < s[r + 1] ? r : ultimoTratto;
                }
                const double ds = static_cast<double>(s[t + 1]) - s[t];
                const double dx = static_cast<double>(xs) - s[t];
                auto lineare = [&](const std::vector<Single>& p) {
                    // Worked in double and stored in single. With 10 at abscissa 0 and 20 at 200,
                    // a station at 50 gets 12.5; outside the points the same line is prolonged.
                    return static_cast<Single>((static_cast<double>(p[t + 1]) - p[t]) / ds * dx + p[t]);
                };
                vsx = lineare(psx);
                vce = lineare(pce);
                vdx = lineare(pdx);
            }
            el.PressioniSX(k, j) = vsx;
            el.PressioniCE(k, j) = vce;
            el.PressioniDX(k, j) = vdx;
        }
        combinazioni_.push_back(c);
    }
}

void LetturaGeot::PlintiEPali() {
    (void)r_.LeggiLibero();
    np_ = r_.ComeLong(r_.LeggiLibero());
    // Beams and plinths share one numbering, so the room left is the limit less the beams
    // declared, not those read.
    if (np_ < 0 || np_ > kMassimoIndice - nb_)
        r_.ErroreValore(
            InLingua("numero di plinti e pali ", "number of plinths and piles ") + std::to_string(np_) +
            InLingua(" fuori dai limiti (travi e plinti al massimo ", " out of range (beams and plinths at most ") +
            std::to_string(kMassimoIndice) + ")");
    Long letti = 0;
    for (;;) {
        // Unlike in the beams, this item serves only to recognise the marker; the element number
        // is the next one.
        const ItemLibero primo = r_.LeggiLibero();
        if (primo.Uguale("PLINTI FINE")) break;
        if (letti >= np_)
            r_.Errore(InLingua(
                "i plinti e i pali sono più dei " + std::to_string(np_) + " dichiarati (manca \"PLINTI FINE\"?)",
                "more plinths and piles than the " + std::to_string(np_) + " declared (\"PLINTI FINE\" missing?)"));
        Elemento el;
        el.Numero = r_.ComeLong(r_.LeggiLibero());
        // A provisional name for errors in the head of the record: the final one depends on the
        // type, which is read last.
        const std::string elemento = InLingua("elemento n. ", "element no. ") + NumeroInNome(el.Numero);
        ItemLibero id;
        double x = 0, y = 0;
        Single z = 0;
        Long tipo = 0;
        // The record is read under two names: first its head up to the type, then the rest with
        // the final name. The stratigraphy item is held in between, so that a missing one is
        // reported under the final name.
        NelRecord(elemento, [&] {
            id = r_.LeggiLibero();
            Salta(1);
            x = r_.ComeCoordinata(r_.LeggiLibero());
            Salta(1);
            y = r_.ComeCoordinata(r_.LeggiLibero());
            Salta(1);
            z = Libero();
            Salta(1);
            tipo = r_.ComeLong(r_.LeggiLibero());
            if (tipo < 1 || tipo > 10)
                r_.ErroreValore(elemento + InLingua(": tipo ", ": type ") + std::to_string(tipo) +
                                InLingua(" non previsto (1 e 2 plinti, 3 palo singolo, da 4 a 10 plinti su pali)",
                                         " not provided for (1 and 2 plinths, 3 single pile, 4 to 10 pile caps)"));
        });
        el.Nome = (tipo == 3 ? "Palo n. " : "Plinto n. ") + NumeroInNome(el.Numero);
        // NumeroInNome puts a blank before the digit, so type 2 gives "PLN 2", type 3 "PAL" and
        // type 7 "PLP 7". Code that compares these kinds must keep the blank.
        el.Tipo = tipo <= 2 ? "PLN" + NumeroInNome(tipo) : tipo == 3 ? std::string("PAL") : "PLP" + NumeroInNome(tipo);
        const std::string nome = el.Nome.rifilato();
        NelRecord(nome, [&] {
            el.Strat = Stratigrafia_(id, nome);
            // The element number doubles as its node number. PaliSottoTraviEPlatee relies on this
            // to find what stands on a pile.
            el.Nodi[0] = el.Numero;
            el.X1 = el.X2 = x;
            el.Y1 = el.Y2 = y;
            el.NumComb = nc_;
            if (tipo <= 2) {
                Plinto(el, tipo, x, y, z);
            } else {
                Palo(el, tipo, z);
            }
        });
        elementi_.push_back(std::move(el));
        ++letti;
    }
}

// Reads the rest of a plinth record of type 1 or 2: sizes, offset and rotation first, then its
// combinations, whose moments are carried to the base with the height and offset found before.
void LetturaGeot::Plinto(Elemento& el, Long tipo, double x, double y, Single z) {
    Salta(1);
    const Single dx = Libero();
    const Single dy = Libero();
    Salta(4);
    const Single h1 = Libero();
    const Single h2 = Libero();
    // Only type 2 has these three further items.
    if (tipo == 2) Salta(3);
    Salta(1);
    const Single ox = Libero();
    const Single oy = Libero();
    Salta(3);
    Salta(1);
    const Single alfa = Libero();

    el.H = static_cast<Single>(static_cast<double>(h1) + h2);
    // B is the shorter side and BLungoX tells whether it lies along X. Sides dx = 200 and dy = 150
    // give B = 150, L = 200 and BLungoX = 0; a square also gives 0.
    if (dy <= dx) {
        el.B = dy;
        el.L = dx;
        el.BLungoX = 0;
    } else {
        el.B = dx;
        el.L = dy;
        el.BLungoX = 1;
    }
    el.OffsetX = ox;
    el.OffsetY = oy;
    el.Angolo = NormalizzaAngolo(alfa);
    el.LTravata = el.L;
    // The offset is measured from the node in the plinth's own axes, so the centre is found by
    // turning it with the plinth. This needs the angle already brought back into range.
    RuotaPunto(x, y, ox, oy, el.Angolo, el.XC, el.YC);
    el.XC = PosizioneArchiviabile(el.XC);
    el.YC = PosizioneArchiviabile(el.YC);
    const Single hx = dx / 2, hy = dy / 2;
    // The corners are offsets from the node, not from the centre, so that they turn about the same
    // point as the centre did. They follow one another around the rectangle.
    const std::array<std::pair<Single, Single>, 4> spigoli{
        {{ox + hx, oy - hy}, {ox + hx, oy + hy}, {ox - hx, oy + hy}, {ox - hx, oy - hy}}};
    for (std::size_t i = 0; i < 4; ++i) {
        PuntoPiano& v = el.Vertici[i];
        RuotaPunto(x, y, spigoli[i].first, spigoli[i].second, el.Angolo, v.x, v.y);
        v = {PosizioneArchiviabile(v.x), PosizioneArchiviabile(v.y)};
    }
    el.QuotaBase = static_cast<Single>(static_cast<double>(z) - el.H);
    el.VincoloTesta = 1;

    // Without combinations the record ends here, and reading on would take items of the next
    // element.
    if (!comb_ || nc_ == 0) return;
    VerificaColonne();
    const double h = el.H;
    for (Long j = 1; j <= nc_; ++j) {
        CombElemento c = TestaCombinazione();
        // The initialisers of one declaration run from left to right, so the items are taken in
        // file order. Moving these reads into the arguments of one call would lose that order.
        const double fx = Libero(), fy = Libero(), n = Libero();
        const double mx = Libero(), my = Libero();
        (void)Libero();  // Mz
        c.TTmin = std::min(Libero(), 0.0f);
        c.TTmax = std::min(Libero(), 0.0f);
        // Node actions carried to the centre of the base.
        const double mxb = mx - oy * n - h * fy;
        // The horizontal force acts at the height H above the base and adds to the moment: my =
        // 500, h = 50, fx = 20 and no offset give 1500. With n = -1000 and B along X, EccB is then
        // -1.5.
        const double myb = my + ox * n + h * fx;
        c.N = static_cast<Single>(n);
        if (el.BLungoX == 1) {
            c.TB = static_cast<Single>(fx);
            c.TL = static_cast<Single>(fy);
        } else {
            c.TB = static_cast<Single>(fy);
            c.TL = static_cast<Single>(fx);
        }
        // Below this size the axial force counts as absent, because dividing by it would give
        // meaningless eccentricities; a fixed large value marks the case.
        if (std::fabs(n) > 0.0001) {
            if (el.BLungoX == 1) {
                c.EccB = static_cast<Single>(myb / n);
                c.EccL = static_cast<Single>(mxb / n);
            } else {
                // When B lies along Y the two moments change places, and the one about Y enters
                // with its sign reversed.
                c.EccB = static_cast<Single>(mxb / n);
                c.EccL = static_cast<Single>(-myb / n);
            }
        } else {
            c.EccB = c.EccL = kEccentricitaSenzaAssiale;
        }
        combinazioni_.push_back(c);
    }
}

// Reads the rest of a record of type 3 to 10. Which items are present depends on the type, so each
// conditional skip below belongs to the record layout.
void LetturaGeot::Palo(Elemento& el, Long tipo, Single z) {
    Salta(1);
    el.DiametroPalo = r_.LeggiSingle();
    // Diameter and length outside their range stop the reading, whereas modulus and weight are
    // only noted by MaterialeLetto and kept as read.
    if (!NelIntervallo(kIntervalloDiametroPalo, el.DiametroPalo))
        r_.ErroreValore(FuoriIntervallo(kIntervalloDiametroPalo, el.DiametroPalo));
    el.LunghezzaPalo = r_.LeggiSingle();
    if (!NelIntervallo(kIntervalloLunghezzaPalo, el.LunghezzaPalo))
        r_.ErroreValore(FuoriIntervallo(kIntervalloLunghezzaPalo, el.LunghezzaPalo));
    // A single pile has no cap, so H and the edge distance are absent from its record. Its H can
    // still be set at the end by PaliSottoTraviEPlatee.
    if (tipo >= 4) {
        Salta(1);
        el.H = r_.LeggiSingle();
        el.DistanzaBordo = r_.LeggiSingle();
    }
    // Types 5, 6 and 9 give one spacing, types 7, 8 and 10 give two, and types 3 and 4 none.
    if (tipo == 5 || tipo == 6 || tipo == 9) {
        Salta(1);
        el.InterasseX = r_.LeggiSingle();
    } else if (tipo == 7 || tipo == 8 || tipo == 10) {
        Salta(1);
        el.InterasseX = r_.LeggiSingle();
        el.InterasseY = r_.LeggiSingle();
    }
    Salta(3);
    Single alfa = 0;
    Salta(1);
    el.EPalo = r_.LeggiSingle();
    MaterialeLetto(kIntervalloModuloPalo, el.EPalo);
    // The rotation is present only from type 5 on, and it stands between the modulus and the
    // weight.
    if (tipo >= 5) alfa = Libero();
    Salta(1);
    el.PesoPalo = r_.LeggiSingle();
    MaterialeLetto(kIntervalloPesoPalo, el.PesoPalo);
    Salta(3);
    el.SvincoloTesta = r_.LeggiLong();
    el.VincoloPiedeVert = r_.LeggiLong();
    el.VincoloPiedeOriz = r_.LeggiLong();
    el.VincoloPiedeRot = r_.LeggiLong();
    Salta(1);
    const Single e = Libero();
    Salta(6);
    Salta(9);
    el.TipoPalo = r_.ComeLong(r_.LeggiLibero());
    // A 0 here is replaced by 2, and a 0 in the next item by 1, so later code does not meet 0 in
    // either field.
    if (el.TipoPalo == 0) el.TipoPalo = 2;
    el.DatoPalo1 = r_.ComeLong(r_.LeggiLibero());
    if (el.DatoPalo1 == 0) el.DatoPalo1 = 1;
    el.DatoPalo2 = r_.LeggiLong();
    el.TipoIniezione = r_.LeggiLong();
    el.TipoTerreno = r_.LeggiLong();
    el.TrattoSvettante = r_.LeggiSingle();
    el.DiametroBulbo = r_.LeggiSingle();
    el.LunghezzaBulbo = r_.LeggiSingle();
    // The three group efficiencies in file order; a 0 is replaced by 1.
    for (Single* eff : {&el.EffGruppoV, &el.EffGruppoC, &el.EffGruppoT}) {
        *eff = Libero();
        if (*eff == 0) *eff = 1.0f;
    }
    // Six groups of one integer and three reals, 24 items in all, are read and dropped, as are the
    // reads that follow. They only bring the reader to the combinations.
    for (int g = 0; g < 6; ++g) {
        (void)r_.LeggiLong();
        for (int i = 0; i < 3; ++i) (void)r_.LeggiSingle();
    }
    (void)r_.LeggiSingle();
    for (int i = 0; i < 3; ++i) (void)r_.LeggiLong();
    (void)r_.LeggiSingle();
    (void)r_.LeggiSingle();
    (void)r_.LeggiLong();
    (void)r_.LeggiInteger();
    (void)r_.LeggiSingle();
    (void)r_.LeggiSingle();
    Salta(26);

    el.Angolo = tipo >= 5 ? NormalizzaAngolo(alfa) : 0.0f;
    // Needs the diameter and the spacings read above; spacings that the type does not have are not
    // used by its formula.
    DimensioniPalo(tipo, el.DiametroPalo, el.InterasseX, el.InterasseY, el.B, el.L);
    el.LTravata = el.L;
    // The base lies below z by the height H and the further distance e: z = 0, H = 80 and e = 20
    // give -100.
    el.QuotaBase = static_cast<Single>(static_cast<double>(z) - el.H - e);
    // Each pile starts as a group of its own, named by its number.
    el.Gruppo = el.Numero;
    el.VincoloTesta = (tipo == 3 || tipo == 4) ? 0 : 1;

    if (!comb_ || nc_ == 0) return;
    VerificaColonne();
    const double h = el.H;
    for (Long j = 1; j <= nc_; ++j) {
        CombElemento c = TestaCombinazione();
        const double fx = Libero(), fy = Libero(), n = Libero();
        const double mx = Libero(), my = Libero(), mz = Libero();
        Salta(2);  // soil pressures: not used for piles
        // For piles the two eccentricity fields hold moments, not lengths: they are carried to the
        // base over the height H and not divided by the axial force.
        c.EccB = static_cast<Single>(my + h * fx);
        c.EccL = static_cast<Single>(mx - h * fy);
        c.TB = static_cast<Single>(fy);
        c.TL = static_cast<Single>(fx);
        c.N = static_cast<Single>(n);
        // Likewise this field holds the moment about Z for a pile, not a limit of pressure. Code
        // that uses a CombElemento must know the kind of its element.
        c.TTmin = static_cast<Single>(mz);
        c.TTmax = 0;
        combinazioni_.push_back(c);
    }
}

// Called inside NelRecord by Platee. Without combinations a node is only its three coordinates,
// and its table of loads stays as it was.
void LetturaGeot::Nodo(NodoPlatea& n) {
    n.X = r_.LeggiCoordinata();
    n.Y = r_.LeggiCoordinata();
    n.Z = r_.LeggiSingle();
    if (!comb_) return;
    // Loads are addressed from 1 to nc_; with no combinations the table still gets its unused
    // entry 0.
    n.Carichi.ridimensiona(nc_);
    for (Long k = 1; k <= nc_; ++k) {
        CaricoNodoPlatea& c = n.Carichi[k];
        c.Numero = r_.LeggiLong();
        c.Tipo = r_.LeggiLong();
        c.Sisma = r_.LeggiLong();
        // The same rule as in TestaCombinazione, repeated because node loads are a different
        // record: a type 9 found only here must raise the flag as well.
        if (c.Tipo == 9) Mod.FlagCombinazioneA2 = 1;
        c.ValoreX = r_.LeggiSingle();
        c.ValoreY = r_.LeggiSingle();
        c.ValoreZ = r_.LeggiSingle();
    }
}

void LetturaGeot::Platee() {
    r_.SaltaRiga();
    const Long nn = r_.LeggiLong();
    const long rigaNn = r_.RigaUltimoItem();
    const Long ns = r_.LeggiLong();
    const long rigaNs = r_.RigaUltimoItem();
    // Set before the test, so that a file without mats leaves no count from the previous model.
    Mod.NumPlatee = 0;
    // The elements actually read, since each shell will need an index after them.
    const Long elementi = static_cast<Long>(elementi_.size()) - 1;
    // If either count is 0 or negative, neither nodes nor shells are read and only the closing
    // line follows.
    if (nn > 0 && ns > 0) {
        if (nn > kMassimoIndice)
            r_.ErroreRiga(rigaNn, InLingua("numero di nodi di platea ", "number of mat nodes ") + std::to_string(nn) +
                                      InLingua(" oltre il massimo di ", " beyond the maximum of ") +
                                      std::to_string(kMassimoIndice));
        if (ns > kMassimoIndice - elementi)
            r_.ErroreRiga(rigaNs, InLingua("numero di gusci di platea ", "number of mat shells ") +
                                      std::to_string(ns) +
                                      InLingua(" troppo grande: gli elementi sarebbero più di ",
                                               " too large: the elements would be more than ") +
                                      std::to_string(kMassimoIndice));
        if (comb_ && nc_ > 0) VerificaColonne();
        // The nodes go straight into the model store, because the index below and the base of each
        // shell are taken from there.
        Mod.NodiPlatee.ridimensiona(nn);
        for (Long i = 1; i <= nn; ++i) {
            NodoPlatea& n = Mod.NodiPlatee[i];
            n.Numero = r_.LeggiLong();
            NelRecord("nodo di platea " + std::to_string(n.Numero), [&] { Nodo(n); });
        }
        // Built once, when all the node numbers are known. It turns a node number into its
        // position from 1, and 0 means not found.
        const IndiceNodiPlatee indice(Mod.NodiPlatee, nn);
        std::unordered_set<Long> platee;
        gusci_.reserve(static_cast<std::size_t>(ns) + 1);
        righeGusci_.reserve(static_cast<std::size_t>(ns) + 1);
        for (Long v = 1; v <= ns; ++v) {
            // Taken before the record is read: a mesh error found after the file has ended can
            // then still name this line.
            const long riga = r_.Riga();
            GuscioPlatea g;
            g.Numero = r_.LeggiLong();
            g.Nome = "Platea n. " + NumeroInNome(g.Numero);
            const std::string nome = g.Nome.rifilato();
            NelRecord(nome, [&] {
                g.NumPlatea = r_.LeggiLong();
                double somma = 0;
                for (std::size_t m = 0; m < 4; ++m) {
                    const Long numero = r_.LeggiLong();
                    const Integer k = indice.Cerca(numero);
                    if (k == 0)
                        r_.ErroreValore(nome + InLingua(": il nodo ", ": node ") + std::to_string(numero) +
                                        InLingua(" non è nell'elenco dei nodi", " is not in the list of nodes"));
                    // Shells keep node positions, not node numbers; PaliSottoTraviEPlatee converts
                    // them back.
                    g.Nodi[m] = k;
                    somma += Mod.NodiPlatee[k].Z;
                }
                g.Spessore = r_.LeggiSingle();
                g.Strat = Stratigrafia_(r_.LeggiLibero(), nome);
                if (comb_) {
                    g.CoeffVerticale = r_.LeggiSingle();
                    g.CoeffOrizzontale = r_.LeggiSingle();
                } else {
                    Salta(2);
                }
                g.NumComb = nc_;
                // The mean height of the four corners less half the thickness: heights 10, 10, 20,
                // 20 and thickness 40 give 15 - 20 = -5. A node named twice counts twice.
                g.QuotaBase = static_cast<Single>(somma / 4 - static_cast<double>(g.Spessore) / 2);
            });
            // The insertion succeeds only for a number not seen before, so the list keeps the
            // order of first appearance.
            if (platee.insert(g.NumPlatea).second) listaPlatee_.push_back(g.NumPlatea);
            gusci_.push_back(std::move(g));
            righeGusci_.push_back(riga);
        }
        nn_ = nn;
        ns_ = ns;
        Mod.NumPlatee = static_cast<Integer>(listaPlatee_.size());
    }
    r_.SaltaRiga();  // the closing line
}

// Puts the shells of each mat together, mats in order of first appearance:
// for each mat in turn the shells 2..NS are scanned and each shell of the
// mat is exchanged with the next free position (the first shell stays
// first). The positions of each mat are kept in ordered sets, so that a
// mat's turn touches only its own shells and those it displaces.
void LetturaGeot::RaggruppaGusci() {
    const Long ns = ns_;
    // Two shells or fewer are always grouped already.
    if (ns <= 2) return;
    std::unordered_map<Long, std::size_t> indicePlatea;
    for (std::size_t k = 0; k < listaPlatee_.size(); ++k) indicePlatea.emplace(listaPlatee_[k], k);
    std::vector<Long> posto(static_cast<std::size_t>(ns) + 1);  // position -> shell read
    std::vector<std::size_t> plateaDi(static_cast<std::size_t>(ns) + 1);
    std::vector<std::set<Long>> posizioni(listaPlatee_.size());
    for (Long v = 1; v <= ns; ++v) {
        posto[static_cast<std::size_t>(v)] = v;
        plateaDi[static_cast<std::size_t>(v)] = indicePlatea.at(gusci_[static_cast<std::size_t>(v)].NumPlatea);
        posizioni[plateaDi[static_cast<std::size_t>(v)]].insert(v);
    }
    Long q = 2;
    for (std::size_t k = 0; k < listaPlatee_.size(); ++k) {
        // A copy, because the exchanges below change the sets of positions. The first mat in the
        // list is that of shell 1, which is why position 1 can be left out.
        const std::vector<Long> turno(posizioni[k].lower_bound(2), posizioni[k].end());
        for (const Long w : turno) {
            if (w != q) {
                // The displaced shell belongs to a mat whose turn is still to come, so its set is
                // corrected to the new position. The current mat's set is not, as it is not read
                // again. Mats 1, 2, 1, 2 give the order 1, 3, 2, 4.
                const Long spostato = posto[static_cast<std::size_t>(q)];
                std::set<Long>& suo = posizioni[plateaDi[static_cast<std::size_t>(spostato)]];
                suo.erase(q);
                suo.insert(w);
                std::swap(posto[static_cast<std::size_t>(q)], posto[static_cast<std::size_t>(w)]);
            }
            ++q;
        }
    }
    std::vector<GuscioPlatea> ordinati(static_cast<std::size_t>(ns) + 1);
    std::vector<long> righe(static_cast<std::size_t>(ns) + 1);
    for (Long p = 1; p <= ns; ++p) {
        // posto is a permutation, so each shell is moved from exactly once. Its file line follows
        // it into the same position.
        ordinati[static_cast<std::size_t>(p)] = std::move(gusci_[static_cast<std::size_t>(posto[static_cast<std::size_t>(p)])]);
        righe[static_cast<std::size_t>(p)] = righeGusci_[static_cast<std::size_t>(posto[static_cast<std::size_t>(p)])];
    }
    gusci_ = std::move(ordinati);
    righeGusci_ = std::move(righe);
}

// Turns the heights of the bases into depths. If at least one is above 0, the highest base becomes
// the zero: 50 and -100 give 0 and 150. Otherwise only the sign is dropped: -80 and -200 give 80
// and 200.
void LetturaGeot::QuoteInProfondita() {
    const Long n = Mod.NumElementi;
    bool sopra = false;
    Single massima = 0;
    for (Long i = 1; i <= n; ++i) {
        const Single q = Mod.Elementi[i].QuotaBase;
        if (q > 0) sopra = true;
        // The first element always sets the maximum, since starting from 0 would be wrong if every
        // base were negative.
        if (i == 1 || q > massima) massima = q;
    }
    for (Long i = 1; i <= n; ++i) {
        Single& q = Mod.Elementi[i].QuotaBase;
        if (sopra) q = q - massima;
        q = std::fabs(q);
    }
}

// A single pile under a beam end or a mat node takes the smallest height and
// the deepest base of what stands on it.
void LetturaGeot::PaliSottoTraviEPlatee() {
    struct Appoggio {
        Single h = 0;
        Single quota = 0;
    };
    std::unordered_map<Long, Appoggio> perNodo;
    auto aggiungi = [&](Long nodo, const Elemento& el) {
        // The first element met at a node sets both values and the others only narrow them. A beam
        // with H 60 at depth 100 and a mat with H 40 at depth 120 give H 40 and depth 120, each
        // from whichever element decides it.
        const auto [it, nuovo] = perNodo.try_emplace(nodo, Appoggio{el.H, el.QuotaBase});
        if (!nuovo) {
            it->second.h = std::min(it->second.h, el.H);
            it->second.quota = std::max(it->second.quota, el.QuotaBase);
        }
    };
    const Long n = Mod.NumElementi;
    bool pali = false;
    for (Long i = 1; i <= n; ++i) pali = pali || Mod.Elementi[i].Genere() == "PAL";
    // Without piles the map would serve nothing, so it is not built.
    if (!pali) return;
    for (Long i = 1; i <= n; ++i) {
        const Elemento& el = Mod.Elementi[i];
        const std::string genere = el.Genere();
        if (genere == "TRV") {
            aggiungi(el.Nodi[0], el);
            if (el.Nodi[1] != el.Nodi[0]) aggiungi(el.Nodi[1], el);
        } else if (genere == "PLT") {
            // A mat element holds positions in the node list, while piles are looked up by node
            // number, hence the conversion.
            for (std::size_t m = 0; m < 4; ++m) aggiungi(Mod.NodiPlatee[el.Nodi[m]].Numero, el);
        }
    }
    for (Long i = 1; i <= n; ++i) {
        Elemento& el = Mod.Elementi[i];
        if (el.Genere() != "PAL") continue;
        // A pile with no beam or mat on its node keeps its own height and base.
        if (const auto it = perNodo.find(el.Nodi[0]); it != perNodo.end()) {
            el.H = it->second.h;
            el.QuotaBase = it->second.quota;
        }
    }
}

// Moves what was gathered into Mod and derives what needs the whole file. The order counts: shells
// are grouped before they are counted, mat elements are made before the depths, and depths come
// before the piles that take them over.
void LetturaGeot::Completa() {
    const Long lette = static_cast<Long>(elementi_.size()) - 1;
    const Long limite = nb_ + np_;
    if (comb_) {
        const Long colonne = (lette > 0 || ns_ > 0) ? nc_ : 0;
        // Room is counted for the shells as well, and for declared elements that never came. The
        // check comes before the table is dimensioned.
        const Long righe = std::max(limite, lette + ns_);
        if (static_cast<std::uint64_t>(righe + 1) * static_cast<std::uint64_t>(colonne + 1) > kMassimoCelleCombinazioni)
            r_.Errore(InLingua("troppe combinazioni per il numero di elementi (",
                               "too many combinations for the number of elements (") +
                      std::to_string(righe) + InLingua(" elementi, ", " elements, ") + std::to_string(colonne) +
                      InLingua(" combinazioni)", " combinations)"));
        Mod.CombElementi.ridimensiona(limite, lette > 0 ? colonne : 0);
        std::size_t c = 0;
        // Relies on the list holding nc_ entries for each element in reading order: with three
        // combinations, element 2 takes entries 3 to 5.
        for (Long i = 1; i <= lette && nc_ > 0; ++i)
            for (Long j = 1; j <= nc_; ++j) Mod.CombElementi(i, j) = combinazioni_[c++];
    }
    // Sized by the declared counts; entries beyond those read stay at their defaults, and
    // NumElementi tells how many are in use.
    Mod.Elementi.ridimensiona(limite);
    for (Long i = 1; i <= lette; ++i) Mod.Elementi[i] = std::move(elementi_[static_cast<std::size_t>(i)]);
    Mod.NumElementi = lette;

    Mod.NumNodiPlatee = nn_;
    Mod.NumGusciPlatee = ns_;
    // Cleared in every case, so that a file without mats does not keep those of the model before
    // it.
    Mod.GusciPerPlatea.svuota();
    Mod.ProprietaPlatee.svuota();
    if (ns_ > 0) {
        // The count below compares neighbouring shells only, so the shells of a mat must stand
        // together first.
        RaggruppaGusci();
        Mod.GusciPlatee.ridimensiona(ns_);
        for (Long v = 1; v <= ns_; ++v) Mod.GusciPlatee[v] = std::move(gusci_[static_cast<std::size_t>(v)]);
        Mod.GusciPerPlatea.ridimensiona(Mod.NumPlatee);
        Long k = 0;
        // Counts the runs of equal mat numbers, with mats addressed from 0 here: shells of mats 1,
        // 1, 2 give 2 in entry 0 and 1 in entry 1.
        Mod.GusciPerPlatea[0] = 1;
        for (Long v = 1; v <= ns_ - 1; ++v) {
            if (Mod.GusciPlatee[v + 1].NumPlatea == Mod.GusciPlatee[v].NumPlatea) {
                ++Mod.GusciPerPlatea[k];
            } else {
                Mod.GusciPerPlatea[++k] = 1;
            }
        }
        Mod.ProprietaPlatee.ridimensiona(Mod.NumPlatee);
        try {
            ProprietaMacroPlatee();
            CreaElementiPlatea();
        } catch (const ErroreMeshPlatea& e) {
            const Long g = e.guscio();
            // Both the shells and their lines have been regrouped in the same way, so the shell
            // named by the error leads to its line. Without a usable shell the current line is
            // given.
            const long riga = g >= 1 && g <= ns_ ? righeGusci_[static_cast<std::size_t>(g)] : r_.Riga();
            r_.ErroreRiga(riga, e.what());
        }
    } else {
        Mod.NodiPlatee.ridimensiona(0);
        Mod.GusciPlatee.svuota();
    }
    Mod.ElementoCorrente = Mod.NumElementi;
    // Must come before the piles are treated: there the largest value is taken as the deepest
    // base, which holds only for depths.
    QuoteInProfondita();
    PaliSottoTraviEPlatee();
    if (comb_) {
        // A single combination of type 9, on an element or on a mat node, is enough for approach
        // 1; otherwise the approach is 2.
        Imp.ApproccioProgetto = Mod.FlagCombinazioneA2 != 0 ? 1 : 2;
        avvisoApproccio = Mod.Normativa > 4 && Imp.ApproccioProgetto == 1;
    }
}


// The beams whose extent could not be told apart: each on its own line with
// the file, the line of its extent and what was taken.
std::string TestoIngombriIncerti(const std::string& percorso, const std::vector<IngombroIncerto>& incerti) {
    std::string t = Inglese() ? "The extent of the following beams gives neither the ends of the axis nor two "
                                "opposite corners (the two points lie across the line of the nodes neither at 0 "
                                "nor at the width B); the two points were taken as the ends of the axis:"
                              : "L'ingombro delle seguenti travi non indica né gli estremi dell'asse né due "
                                "spigoli opposti (i due punti distano trasversalmente alla linea dei nodi né 0 né "
                                "la larghezza B); i due punti sono stati presi come estremi dell'asse:";
    // At most 20 beams are written out and the rest are only counted: with 23, the last line
    // speaks of 3 more.
    const std::size_t n = std::min(incerti.size(), kNomiNelMessaggio);
    for (std::size_t i = 0; i < n; ++i) {
        const IngombroIncerto& a = incerti[i];
        const auto& p = a.punti;
        t += "\rFile " + percorso + (Inglese() ? ", line " : ", riga ") + std::to_string(a.riga) + ": " +
             a.elemento + " (" + FormattaNumero(p[0], 2) + "; " + FormattaNumero(p[1], 2) + ") - (" +
             FormattaNumero(p[2], 2) + "; " + FormattaNumero(p[3], 2) + "), " +
             (Inglese() ? "across " : "trasversale ") + FormattaNumero(std::fabs(a.scarto), 2) + " cm, B " +
             FormattaNumero(a.b, 2) + " cm";
    }
    if (incerti.size() > n) {
        const std::string altri = std::to_string(incerti.size() - n);
        t += Inglese() ? "\r... and " + altri + " more beams." : "\r... e altre " + altri + " travi.";
    }
    return t;
}

// Whether the file reads whole as a file with load combinations; the model,
// the settings and the warnings are left as they were.
bool LeggibileConCombinazioni(const std::string& percorso) {
    try {
        // Never confirmed, not even on success, so its destructor puts the model and the settings
        // back when the trial ends.
        Transazione transazione;
        AvvisiLetturaProvvisori avvisi;
        LettoreItem lettore = LettoreItem::DaFile(percorso);
        LetturaGeot lettura(lettore, true);
        lettura.Esegui();
        return true;
    } catch (...) {
        // Whatever went wrong, the answer is simply no; the caller then reports the error of the
        // first reading.
        return false;
    }
}

Esito Leggi(const std::string& percorso, bool combinazioni) {
    // Declared outside the try block because they are used after the reader and the transaction
    // have been destroyed.
    std::vector<StratigrafiaMancante> mancanti;
    std::vector<IngombroIncerto> ingombriIncerti;
    bool avvisoApproccio = false;
    Long dichiarate = 0;
    try {
        Transazione transazione;
        AvvisiLetturaProvvisori avvisi;
        LettoreItem lettore = LettoreItem::DaFile(percorso);
        LetturaGeot lettura(lettore, combinazioni);
        try {
            lettura.Esegui();
        } catch (const ErroreLettura&) {
            // Copied before the exception leaves this block, since the reader is destroyed on the
            // way to the outer handler.
            dichiarate = lettura.ncDichiarate;
            throw;
        }
        // Reached only if Esegui returned normally; an exception before this point lets the
        // destructor restore both stores.
        transazione.Conferma();
        avvisi.Conferma();
        mancanti = std::move(lettura.mancanti);
        ingombriIncerti = std::move(lettura.ingombriIncerti);
        avvisoApproccio = lettura.avvisoApproccio;
    } catch (const ErroreLettura& e) {
        // The second reading is tried only when the first left out combinations that the header
        // declares. By now the first transaction has already restored the stores, so the trial
        // starts from the same state.
        if (combinazioni || dichiarate <= 0 || !LeggibileConCombinazioni(percorso)) return Esito::Errore(e.what());
        const std::string n = std::to_string(dichiarate);
        const bool una = dichiarate == 1;
        return Esito::Errore(
            e.what() + InLingua("\rIl file si legge per intero con " +
                                    (una ? std::string("la sua combinazione di carico")
                                         : "le sue " + n + " combinazioni di carico") +
                                    ", come lo legge il modo di avvio 3 (inter_geot): il "
                                    "modo di avvio 2 (inter_wink) legge \"geot.geo\" senza combinazioni.",
                                "\rThe file reads whole with its " +
                                    (una ? std::string("load combination") : n + " load combinations") +
                                    ", as launch mode 3 (inter_geot) reads it: launch mode 2 "
                                    "(inter_wink) reads \"geot.geo\" without combinations."));
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the general one, because bad_alloc is itself a
        // std::exception.
        return Esito::Errore(InLingua("Errore di lettura del file ", "Error reading the file ") + percorso +
                             InLingua(": memoria insufficiente per il modello", ": not enough memory for the model"));
    } catch (const std::exception& e) {
        return Esito::Errore(InLingua("Errore di lettura del file ", "Error reading the file ") + percorso + ": " +
                             e.what());
    }
    // From here on the model is kept whatever the messages say; they warn but do not turn the
    // result into an error.
    if (!mancanti.empty()) MostraMessaggio(TestoStratigrafieMancanti(mancanti), TitoloAvviso(), Icona::Avviso);
    if (!ingombriIncerti.empty())
        MostraMessaggio(TestoIngombriIncerti(percorso, ingombriIncerti), TitoloAvviso(), Icona::Avviso);
    if (avvisoApproccio) MostraMessaggio(kMessaggioApproccio, "Attenzione!", Icona::Critico);
    return Esito::Ok();
}

}  // namespace

std::string TestoStratigrafieMancanti(const std::vector<StratigrafiaMancante>& mancanti) {
    // The list may be empty, and the name between the quotes is then empty as well.
    const std::string prima = Mod.Stratigrafie.limite() >= 0 ? Mod.Stratigrafie[0].Nome.rifilato() : std::string();
    std::string t = Inglese() ? "The following elements refer to a stratigraphy that does not exist; they were "
                                "given the first stratigraphy (\"" +
                                    prima + "\"):"
                              : "I seguenti elementi indicano una stratigrafia inesistente; è stata loro assegnata "
                                "la prima stratigrafia (\"" +
                                    prima + "\"):";
    // The same limit of 20 as for the uncertain beams, with the remaining entries only counted.
    const std::size_t n = std::min(mancanti.size(), kNomiNelMessaggio);
    for (std::size_t i = 0; i < n; ++i)
        t += "\r" + mancanti[i].elemento + (Inglese() ? " (stratigraphy " : " (stratigrafia ") +
             std::to_string(mancanti[i].id) + ")";
    if (mancanti.size() > n) {
        const std::string altri = std::to_string(mancanti.size() - n);
        t += Inglese() ? "\r... and " + altri + " more elements." : "\r... e altri " + altri + " elementi.";
    }
    return t;
}

// With combinations: the header count applies and every element is followed by its blocks.
Esito LeggiGeot(const std::string& percorso) { return Leggi(percorso, true); }

// Geometry only: if the file does contain combinations the reading fails, and the error may add
// that it reads whole with them.
Esito LeggiGeotGeometria(const std::string& percorso) { return Leggi(percorso, false); }

void CollegaServiziGeot() {
    // Sets the service entry to a function that calls ElencaMacroPlatee, so that code knowing only
    // Serv() can reach it.
    Serv().ElencaMacroPlatee = [] { ElencaMacroPlatee(); };
}

}  // namespace vantora
