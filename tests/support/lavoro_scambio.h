// An exchange folder ("geot.geo" and "stra.geo") held as the text of its
// records, and the changes that leave the foundation problem as it is: the
// records listed in another order, renumbered, the stratigraphies given
// other ids, the job moved, turned or mirrored in plan with its actions
// turned with it, parts of it copied far away.
//
// "geot.geo" is taken in the layout the structural program writes (one
// group of items per line, as the example job holds it): each record keeps
// its lines and items as read, and a change rewrites only the items it
// concerns, so the file written back without changes is the file read,
// byte for byte. Numbers are changed in their text wherever the change is a
// sign or an exchange of two items, so nothing is rounded; a sum is written
// in its shortest exact form. "stra.geo" is split into its settings block
// and the stratigraphy blocks, whose lines are moved whole.
//
// Windows-1252 bytes with CR LF, read and written as they are.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vantora::test {

// One line of an exchange file split into its items (separated by commas;
// a quoted item keeps its quotes and may hold commas). A line the reader
// skips is kept whole as one item that is not counted.
struct RigaScambio {
    std::vector<std::string> voci;
    bool saltata = false;

    bool operator==(const RigaScambio&) const = default;
};

// Whole lines of an exchange file; the items of the lines that are read are
// numbered from 0 in reading order across the lines.
class Pezzo {
public:
    std::vector<RigaScambio> righe;

    std::size_t Voci() const;
    std::string& operator[](std::size_t n);
    const std::string& operator[](std::size_t n) const;
};

// A beam record, or a plinth, pile or cap record (with the ignored item that
// opens it), and its combination blocks, one per load combination.
struct RecordGeot {
    Pezzo testa;
    std::vector<Pezzo> combinazioni;
    int tipo = 0;  // plinths, piles and caps: the kind of the record (1 to 10); beams 0

    long Numero() const;
    bool Trave() const { return tipo == 0; }
    bool Plinto() const { return tipo == 1 || tipo == 2; }
    bool Palo() const { return tipo >= 3; }
};

// A mat node: number, x, y, level, and its load blocks.
struct NodoGeot {
    Pezzo testa;
    std::vector<Pezzo> carichi;
};

struct Geot {
    Pezzo intestazione;  // up to the beam count
    std::vector<RecordGeot> travi;
    Pezzo dopoTravi;  // "TRAVI FINE", the ignored item, the count of plinths and piles
    std::vector<RecordGeot> plinti;
    Pezzo dopoPlinti;  // "PLINTI FINE", the skipped line, the counts of mat nodes and shells
    std::vector<NodoGeot> nodi;
    std::vector<Pezzo> gusci;
    Pezzo chiusura;
};

// One stratigraphy of the stratigraphy block: its five head lines (id, name,
// groundwater, layers, soils), then its layers (28 lines each) and its soils
// archive (26 lines each).
struct StratigrafiaStra {
    std::vector<std::string> testa;
    std::vector<std::vector<std::string>> strati;
    std::vector<std::vector<std::string>> terreni;

    long Id() const;
};

struct StraGeo {
    std::vector<std::string> impostazioni;  // up to "// STRATIGRAFIA //"
    long maxId = 0;                         // the upper bound of the ids
    std::vector<StratigrafiaStra> stratigrafie;
};

// The exchange job. Leggi throws std::runtime_error naming the file and the
// line where the text does not follow the layout.
struct LavoroScambio {
    Geot geot;
    StraGeo stra;

    static LavoroScambio Leggi(const std::filesystem::path& cartella);
    // Writes "geot.geo" and "stra.geo" into `cartella` (made when missing),
    // the counts of the sections and of the stratigraphies as the records
    // now are.
    void Scrivi(const std::filesystem::path& cartella) const;
    std::string TestoGeot() const;
    std::string TestoStra() const;
};

// --- Changes that leave every element's problem as it was -------------------

// A rigid motion of the plan, p' = A p + t: A turns the plan a quarter turn
// counter-clockwise, half a turn, or mirrors it about the x axis (y -> -y).
enum class Giro { Nessuno, Quarto, Mezzo, Specchio };

// The job moved by the motion: beam ends and extents, plinth and pile
// nodes, mat nodes. The actions move with it: a plinth or a pile cap with
// its own plan angle keeps its actions in its own axes and turns its angle;
// a single pile or a one-pile cap (kinds 3 and 4, no angle) has its forces
// and moments turned as plan vectors; mat node displacements are turned as
// plan vectors. A mirror reverses every left and right: beam pressures at
// the left and right edges change places and the across-beam eccentricity
// and shear change sign; a plinth's or cap's own y axis is reversed (its
// angle changes sign, with the y offset, the y force and the moments about
// x and z); forces, moments and displacements in plan axes are mirrored (a
// moment, an axial vector, takes the mirror with the opposite sign).
void MuoviInPianta(LavoroScambio& lavoro, Giro giro, double dx, double dy);

// Records in the order `ordine` gives (positions of the present records).
void OrdinaTravi(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
void OrdinaPlinti(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
void OrdinaNodi(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
void OrdinaGusci(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
// Every element's (and mat node's) combination blocks in the order `ordine`.
void OrdinaCombinazioni(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
// Combination numbers replaced through `numeri` (numbers not in it stay).
void RinumeraCombinazioni(LavoroScambio& lavoro, const std::map<long, long>& numeri);
// Element numbers and node numbers replaced: beams and shells through
// `elementi`, plinths and piles (whose number is their node's) through
// `elementi`, beam end nodes and mat nodes through `nodi`.
void RinumeraElementi(LavoroScambio& lavoro, const std::map<long, long>& elementi, const std::map<long, long>& nodi);
// The stratigraphy blocks of "stra.geo" in the order `ordine`, their ids as
// they were.
void OrdinaStratigrafie(LavoroScambio& lavoro, const std::vector<std::size_t>& ordine);
// Stratigraphy ids replaced through `id`, in "stra.geo" and in every element
// and shell that names one; the upper bound of the ids becomes the largest.
void RinumeraStratigrafie(LavoroScambio& lavoro, const std::map<long, long>& id);
// Each stratigraphy's soils archive in the reverse order (the layers name
// their soil by its code, which stays).
void InvertiTerreni(LavoroScambio& lavoro);
// Copies of the whole job added beside it: every element, node and shell
// again, numbered by adding `scarto` to its number (and to its mat's), moved
// by (dx, dy).
void CopiaLontano(LavoroScambio& lavoro, long scarto, double dx, double dy);

// The positions 0..n-1 in reverse order, and in a fixed scrambled order.
std::vector<std::size_t> Inverso(std::size_t n);
std::vector<std::size_t> Rimescolato(std::size_t n);

}  // namespace vantora::test
