// Writer of synthetic "geot.geo" contents for tests and benchmarks: the
// structural model as the structural program leaves it (header, beams,
// plinths, single piles and pile caps, mat nodes and shells), with or
// without load combinations.
//
// The layout is the one the structural program writes: items separated by
// commas, texts between double quotes, one group of items per line, and
// the lines that the reader skips (header lines 8 to 12, the line after
// "PLINTI FINE", the closing line) filled with text that would fail if it
// were read as items. Numbers are written with "." decimals in their
// shortest exact form. The contents are Windows-1252 with CR LF.
//
// Element numbers are whatever the caller gives; the generator checks
// nothing, so it also writes files that a reader must refuse.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/types.h"

namespace vantora::test {

// One load combination of the file. Every element and mat node carries one
// block per combination, in this order; `fattore` scales the reference
// actions of each element in this combination.
struct CombinazioneGeot {
    Long numero = 1;
    Integer tipo = 1;
    Integer sisma = 0;
    Single fattore = 1;
};

// A soil pressure point of a beam: abscissa from the first end, pressure at
// the left edge, on the axis and at the right edge (daN/cm2, negative in
// compression).
struct PuntoPressioneGeot {
    Single s = 0;
    Single sx = 0, ce = 0, dx = 0;
};

// The block of a beam in one combination.
struct AzioniTraveGeot {
    Single eccB = 0, eccL = 0, tb = 0, tl = 0, n = 0;
    Single ttMin = 0, ttMax = 0;
    // Empty: two points at the ends, each with ttMin on the three lines.
    std::vector<PuntoPressioneGeot> punti;
};

// The block of a plinth, single pile or pile cap in one combination: forces
// and moments at the node (daN, daN*cm), then the two soil pressures.
struct AzioniNodoGeot {
    Single fx = 0, fy = 0, n = 0;
    Single mx = 0, my = 0, mz = 0;
    Single pMin = 0, pMax = 0;
};

struct TraveGeot {
    Long numero = 1;
    Long nodo1 = 1, nodo2 = 2;
    Long strat = 1;
    Single x1 = 0, y1 = 0, z1 = 0;
    Single x2 = 600, y2 = 0, z2 = 0;
    Single b = 100, h = 80;
    Single d = 100;         // from the level of the end nodes down to the base
    Single lTravata = 0;    // 0: the beam's own length
    // Reference actions, scaled by each combination's factor (the pressure
    // points too). When `perComb` is not empty it gives the blocks as they
    // are, one per combination.
    AzioniTraveGeot azioni;
    std::vector<AzioniTraveGeot> perComb;
};

struct PlintoGeot {
    Long numero = 1;  // also the node number
    Long strat = 1;
    Integer tipo = 1;  // 1 or 2
    Single x = 0, y = 0, z = 0;
    Single dx = 200, dy = 200;
    Single h1 = 40, h2 = 20;  // the height is h1 + h2
    Single ox = 0, oy = 0;
    Single alfa = 0;
    AzioniNodoGeot azioni;
    std::vector<AzioniNodoGeot> perComb;
};

// A single pile (kind 3) or a pile cap (kinds 4 to 10).
struct PaloGeot {
    Long numero = 1;
    Long strat = 1;
    Integer tipo = 3;
    Single x = 0, y = 0, z = 0;
    Single diametro = 60, lunghezza = 1200;
    Single hPlinto = 80, distanzaBordo = 40;  // kinds 4 to 10
    Single ix = 180, iy = 180;               // kinds 5 to 10 as the layout needs
    Single e = 0;                            // further distance from the node down to the pile heads
    Single ePalo = 300000, peso = 0.0025f;
    Single alfa = 0;  // kinds 5 to 10
    std::array<Long, 4> vincoli{0, 0, 0, 0};  // head release, toe vertical, horizontal, rotation
    Long tipoPalo = 2, datoPalo1 = 1, datoPalo2 = 0, tipoIniezione = 1, tipoTerreno = 0;
    Single trattoSvettante = 0, diametroBulbo = 0, lunghezzaBulbo = 0;
    Single effV = 1, effC = 1, effT = 1;
    AzioniNodoGeot azioni;
    std::vector<AzioniNodoGeot> perComb;
};

// Values of a mat node in one combination (written scaled by the
// combination's factor).
struct CaricoNodoGeot {
    Single x = 0, y = 0, z = 0;
};

// A rectangular mat of nx by ny quadrilateral shells, nodes numbered row by
// row from `primoNodo`, shells from `primoGuscio`, each shell's nodes in
// counter-clockwise order.
struct PlateaGeot {
    Long numPlatea = 1;
    Long primoNodo = 1001;
    Long primoGuscio = 1;
    Long strat = 1;
    Single x0 = 0, y0 = 0, z = 0;
    Single lx = 600, ly = 600;
    Long nx = 3, ny = 3;
    Single spessore = 50;
    Single coeffVerticale = 2, coeffOrizzontale = 1;
    CaricoNodoGeot carico{0.001f, 0.0005f, -0.4f};

    Long NumNodi() const { return (nx + 1) * (ny + 1); }
    Long NumGusci() const { return nx * ny; }
};

struct ModelloGeot {
    int versione = 5;
    bool conCombinazioni = true;  // false: the file of the geometry-only reading
    Long riservatoGeot = 0;
    Single riservatoSuper = 0;
    Long unitaLunghezza = 1, formatoImmagine = 1, unitaForza = 6;
    Long unitaLunghezzaScambio = 1, unitaForzaScambio = 6;
    Integer normativa = 6;
    Long materialeEsistente = 0;
    Long zonaSismica = 2;
    Single qx = 1, qy = 1, qz = 1;
    Long classeDuttilita = 1, flagGammaRD = 0;
    Single khModello = 0.05f, datoSismico1 = 0, datoSismico2 = 0, datoSismico3 = 0;
    std::array<Single, 4> coeff96{1, 1, 1, 1};
    Single gammaRD = 1;

    std::vector<CombinazioneGeot> combinazioni;
    std::vector<TraveGeot> travi;
    // Plinths, single piles and caps share one section; they are written
    // in the order of `ordine` when it is given (true: the next plinth,
    // false: the next pile), else plinths first.
    std::vector<PlintoGeot> plinti;
    std::vector<PaloGeot> pali;
    std::vector<bool> ordine;
    std::vector<PlateaGeot> platee;

    Long NumNodiPlatee() const;
    Long NumGusciPlatee() const;
    // Elements that a reading of the file yields: beams, plinths, piles and
    // caps, and one mat element per shell.
    Long NumElementi() const;
};

// The combinations 1..n of the given types (all not seismic, factor 1).
std::vector<CombinazioneGeot> CombinazioniGeot(int n, Integer tipo = 1);

// A model of nb beams in a row, np plinths (kinds 1 and 2 alternating), and
// one square-ish mat of about `gusci` shells, with nc combinations whose
// types cycle over the ultimate and serviceability kinds. Plausible values
// throughout; all on stratigraphy 1.
ModelloGeot ModelloGeotSintetico(int nb, int np, int gusci, int nc);

// The lines of the file, UTF-8 (ASCII in practice).
std::vector<std::string> RigheGeot(const ModelloGeot& m);
// The file's bytes: Windows-1252, every line ended by CR LF.
std::string ContenutoGeot(const ModelloGeot& m);

}  // namespace vantora::test
