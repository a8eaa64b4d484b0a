#include "exchange/veri_geo.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/model.h"
#include "core/platform/line_writer.h"
#include "core/platform/paths.h"
#include "core/results.h"

namespace vantora {
namespace {

constexpr Single kNonCalcolabile = -1.0f;

std::string Intero(long long valore) { return std::to_string(valore); }

// The writer only reads the job: it takes the model and the results
// through these, so that a write into them does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

// The actions of (element, column); an empty record outside the table (a
// column past the last one included).
CombElemento Cmb(Long elemento, Long colonna) {
    const auto& t = lavoro.CombElementi;
    if (elemento < 0 || elemento > t.righe() || colonna < 0 || colonna > t.colonne()) return {};
    return t(elemento, colonna);
}

// The bearing record of (row, column); a record never written (all zero)
// outside the table.
RisultatoPortanza Portanza(Long riga, Long colonna) {
    const auto& t = risultati.RisultatiPortanza;
    if (riga < 0 || riga > t.righe() || colonna < 0 || colonna > t.colonne()) return {};
    return t(riga, colonna);
}

std::array<Single, 3> Rapporti(const RisultatoPortanza& r) { return {r.RapportoTB, r.RapportoTL, r.RapportoQ}; }

// Governing ratio of one shallow record: the largest of 0 and its three
// ratios, -1 when any of them is not calculable.
double RapportoSingolo(const RisultatoPortanza& r) {
    double R = 0;
    bool nc = false;
    for (Single v : Rapporti(r)) {
        if (v == kNonCalcolabile) nc = true;
        if (v > R) R = v;
    }
    return nc ? -1.0 : R;
}

// Governing ratio of a merged pair: each ratio is the larger of the two
// columns (the first on a tie); -1 when either column of any ratio is not
// calculable.
double RapportoCoppia(const RisultatoPortanza& a, const RisultatoPortanza& b) {
    double R = 0;
    bool nc = false;
    const auto ra = Rapporti(a);
    const auto rb = Rapporti(b);
    for (std::size_t i = 0; i < ra.size(); ++i) {
        if (ra[i] == kNonCalcolabile || rb[i] == kNonCalcolabile) nc = true;
        const Single v = rb[i] > ra[i] ? rb[i] : ra[i];
        if (v > R) R = v;
    }
    return nc ? -1.0 : R;
}

void Riga(FileTesto& f, const Elemento& el, Long numeroCmb, double rapporto) {
    f.Zone({Intero(el.Numero), CampoIntero(numeroCmb), CampoReale(rapporto, 3)});
}

Long UltimoElemento() { return std::clamp<Long>(lavoro.NumElementi, 0, std::max<Long>(lavoro.Elementi.limite(), 0)); }

// Beams or plinths of one kind. Column 1 is written even for an element
// without combinations.
void Superficiali(FileTesto& f, const std::string& genere) {
    const Long ultimo = UltimoElemento();
    for (Long e = 1; e <= ultimo; ++e) {
        const Elemento& el = lavoro.Elementi[e];
        if (el.Genere() != genere) continue;
        Long l = 1;
        do {
            const Long numero = Cmb(e, l).Numero;
            double R = 0;
            Long prossima = l + 1;
            if (numero == Cmb(e, l + 1).Numero) {
                R = RapportoCoppia(Portanza(e, l), Portanza(e, l + 1));
                prossima = l + 2;
            } else {
                R = RapportoSingolo(Portanza(e, l));
            }
            Riga(f, el, numero, R);
            l = prossima;
        } while (l <= el.NumComb);
    }
}

// Raises R with one per-combination ratio of a pile; a slot the pile does
// not have, or a ratio of -1, was not computed.
void Alza(const Vettore<Single>& rapporti, Long colonna, double& R, bool& calcolato) {
    if (colonna < 0 || colonna > rapporti.limite()) return;
    const Single v = rapporti[colonna];
    if (v == kNonCalcolabile) return;
    calcolato = true;
    if (v > R) R = v;
}

// Pile elements in the order of their results. A line for which no pile has
// any computed ratio is written -1 (not calculable), not 0 (verified).
void Pali(FileTesto& f) {
    const Long ultimo = UltimoElemento();
    for (Long k = 1; k <= risultati.RisultatiPali.limite(); ++k) {
        const RisultatoPali& rp = risultati.RisultatiPali[k];
        const Long e = rp.Elemento;
        if (e < 1 || e > ultimo) continue;
        const Elemento& el = lavoro.Elementi[e];
        Long l = 1;
        while (l <= el.NumComb) {
            const Long numero = Cmb(e, l).Numero;
            const bool coppia = numero == Cmb(e, l + 1).Numero;
            double R = 0;
            bool calcolato = false;
            for (Long m = 1; m <= rp.Pali.limite(); ++m) {
                const RisultatoPalo& p = rp.Pali[m];
                Alza(p.RapportoCompressione, l, R, calcolato);
                if (coppia) Alza(p.RapportoCompressione, l + 1, R, calcolato);
                Alza(p.RapportoTrazione, l, R, calcolato);
                if (coppia) Alza(p.RapportoTrazione, l + 1, R, calcolato);
                Alza(p.RapportoOrizzontale, l, R, calcolato);
                if (coppia) Alza(p.RapportoOrizzontale, l + 1, R, calcolato);
            }
            Riga(f, el, numero, calcolato ? R : -1.0);
            l += coppia ? 2 : 1;
        }
    }
}

// Mat elements: each carries the ratios of its macro-mat for the macro-mat
// combination equal (number, type, seismic code) to its own. A mat element
// whose macro-mat or combination is not found has no result: -1.
void Platee(FileTesto& f) {
    const Long ultimo = UltimoElemento();
    const auto& macro = lavoro.MacroPlatee;
    const auto& cmbMacro = lavoro.CombMacroPlatee;
    // The first macro-mat of each mat number.
    std::unordered_map<Long, Long> posizioni;
    for (Long i = macro.limite(); i >= 1; --i) posizioni[macro[i].NumPlatea] = i;
    for (Long e = 1; e <= ultimo; ++e) {
        const Elemento& el = lavoro.Elementi[e];
        if (el.Genere() != "PLT") continue;
        const auto trovata = posizioni.find(el.NumMacroPlatea);
        const Long j = trovata != posizioni.end() ? trovata->second : 0;
        Long l = 1;
        do {
            const CombElemento c = Cmb(e, l);
            Long m = 0;
            if (j >= 1 && j <= cmbMacro.righe()) {
                for (Long p = 1; p <= cmbMacro.colonne(); ++p) {
                    const CombElemento& cm = cmbMacro(j, p);
                    if (cm.Numero == c.Numero && cm.Tipo == c.Tipo && cm.Sisma == c.Sisma) {
                        m = p;
                        break;
                    }
                }
            }
            const double R = m == 0 ? -1.0 : RapportoSingolo(Portanza(macro[j].PrimoElemento, m));
            Riga(f, el, c.Numero, R);
            ++l;
        } while (l <= el.NumComb);
    }
}

}  // namespace

Esito ScriviVeriGeo(const std::string& percorso) {
    FileTesto f;
    f.Riga("VERSIONE 1");
    f.Riga("TRAVI INIZIO");
    if (lavoro.FlagPortanzaSup == 1) Superficiali(f, "TRV");
    f.Riga("TRAVI FINE");
    f.Riga("PLINTI INIZIO");
    if (lavoro.FlagPortanzaSup == 1) Superficiali(f, "PLN");
    if (lavoro.FlagPortanzaPali == 1) Pali(f);
    f.Riga("PLINTI FINE");
    f.Riga("PLATEE INIZIO");
    if (lavoro.FlagPortanzaSup == 1 && lavoro.MacroPlatee.limite() >= 1) Platee(f);
    f.Riga("PLATEE FINE");
    return SostituisciFileDiScambio(percorso, f.Contenuto());
}

}  // namespace vantora
