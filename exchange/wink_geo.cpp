#include "exchange/wink_geo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/line_writer.h"
#include "core/platform/paths.h"
#include "core/results.h"
#include "exchange/strat_block.h"

namespace vantora {
namespace {

// Integer text: the digits, a minus sign when negative, no blanks.
std::string Intero(long long valore) { return std::to_string(valore); }

// The writer only reads the job: it takes the model and the results
// through these, so that a write into them does not compile here.
const Modello& lavoro = Mod;
const Risultati& risultati = Ris;

// The shallow Winkler record of an element; an empty record (zero
// constants) outside the table or with no shallow Winkler results.
RisultatoWinkler WinklerSuperficiale(Long elemento) {
    if (lavoro.FlagWinklerSup != 1) return {};
    const auto& tabella = risultati.RisultatiWinkler;
    if (elemento < 0 || elemento > tabella.limite()) return {};
    return tabella[elemento];
}

// The pile Winkler record of an element: the first entry from 1 that names
// it; else entry 0, or an empty record (no points, zero tip constant).
const WinklerPalo& WinklerDelPalo(const Vettore<WinklerPalo>& tabella, const RecordPerElemento<WinklerPalo>& winkler,
                                  Long elemento) {
    static const WinklerPalo vuoto;
    if (const WinklerPalo* w = winkler.Di(elemento)) return *w;
    if (tabella.limite() >= 0) return tabella[0];
    return vuoto;
}

// The pile Winkler records the file is written from: none (every pile with
// an empty record) while the pile Winkler results are not valid.
const Vettore<WinklerPalo>& WinklerPaliValidi() {
    static const Vettore<WinklerPalo> nessuno;
    return lavoro.FlagWinklerPali == 1 ? risultati.WinklerPali : nessuno;
}

// Number of depth points that can be written: NumPunti, limited to the
// points that all three arrays hold, so the count line always matches the
// point lines that follow it.
Long PuntiScrivibili(const WinklerPalo& w) {
    const Long disponibili = std::min({w.Profondita.limite(), w.KOrizzontale.limite(), w.KVerticaleFusto.limite()});
    return std::clamp<Long>(w.NumPunti, 0, std::max<Long>(disponibili, 0));
}

std::string NomeElemento(const Elemento& el) {
    std::string nome = el.Nome.rifilato();
    return nome.empty() ? el.Genere() + " " + Intero(el.Numero) : nome;
}

// The element's stratigraphy as the structural program names it.
std::string CampoStratigrafia(const Elemento& el) { return CampoIntero(IdScambio(el.Strat.Id)); }

void RigaElemento(FileTesto& f, const Elemento& el, Long indice, int decimali) {
    const RisultatoWinkler r = WinklerSuperficiale(indice);
    f.Zone({Intero(el.Numero), CampoStratigrafia(el), CampoReale(r.KVerticale, decimali),
            CampoReale(r.KOrizzontale, decimali)});
}

void BloccoPalo(FileTesto& f, const Elemento& el, Long indice, const Vettore<WinklerPalo>& tabella,
                const RecordPerElemento<WinklerPalo>& winkler) {
    const RisultatoWinkler r = WinklerSuperficiale(indice);
    f.Zone({Intero(el.Numero), CampoStratigrafia(el), CampoReale(r.KVerticale, 3), CampoReale(r.KOrizzontale, 3)});
    f.Zone({"0", "0", Intero(el.SvincoloTesta), Intero(el.VincoloPiedeVert), Intero(el.VincoloPiedeOriz),
            Intero(el.VincoloPiedeRot)});
    f.Zone({CampoReale(el.DiametroPalo, 2), CampoReale(el.LunghezzaPalo, 2), CampoReale(el.DistanzaBordo, 2),
            CampoReale(el.InterasseX, 2), CampoReale(el.InterasseY, 2), CampoReale(el.Angolo, 6),
            CampoReale(el.EPalo, 6), CampoReale(el.PesoPalo, 6)});
    f.Zone({Intero(el.Gruppo), Intero(el.TipoPalo), Intero(el.DatoPalo1), Intero(el.DatoPalo2),
            Intero(el.TipoIniezione), Intero(el.TipoTerreno), CampoReale(el.TrattoSvettante, 2),
            CampoReale(el.DiametroBulbo, 2)});
    f.Zone({CampoReale(el.LunghezzaBulbo, 2), CampoReale(el.EffGruppoV, 2), CampoReale(el.EffGruppoC, 2),
            CampoReale(el.EffGruppoT, 2), "0", "0.0", "0", "0"});
    f.Zone({"0", "0.0", "0", "0", "0", "0.0", "0", "0"});
    f.Zone({"0", "0.0", "0", "0.0", "0", "0.0", "0", "0.0"});
    f.Zone({"0", "0.0", "0", "0.0", "0.0", "0", "0", "0"});
    f.Zone({"0.0", "0.0", "0", "1", CampoReale(-static_cast<double>(el.QuotaBase), 1), CampoReale(el.H, 2), "0", "0"});
    for (int i = 0; i < 3; ++i) f.Zone({"0", "0", "0", "0", "0", "0", "0", "0"});

    const WinklerPalo& w = WinklerDelPalo(tabella, winkler, indice);
    const Long punti = PuntiScrivibili(w);
    f.Riga(Intero(punti));
    for (Long k = 1; k <= punti; ++k)
        f.Zone({CampoReale(w.Profondita[k], 5), CampoReale(w.KOrizzontale[k], 5), CampoReale(w.KVerticaleFusto[k], 5)});
    f.Riga(CampoReale(w.KVerticale, 3));
}

bool Superficiale(const Elemento& el) {
    const std::string genere = el.Genere();
    return genere == "TRV" || genere == "PLN" || genere == "PLT";
}

}  // namespace

ElementiSenzaCostanti ElementiConCostantiNonCalcolate() {
    ElementiSenzaCostanti senza;
    const Long ultimo = std::clamp<Long>(lavoro.NumElementi, 0, std::max<Long>(lavoro.Elementi.limite(), 0));
    const RecordPerElemento<WinklerPalo> winkler(risultati.WinklerPali);
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& el = lavoro.Elementi[i];
        const std::string genere = el.Genere();
        if (Superficiale(el)) {
            ++senza.numSuperficiali;
            if (lavoro.FlagWinklerSup != 1 || !WinklerCalcolato(WinklerSuperficiale(i)))
                senza.superficiali.push_back(NomeElemento(el));
        } else if (genere == "PAL" || genere == "PLP") {
            ++senza.numPali;
            const WinklerPalo* w = winkler.Di(i);
            if (lavoro.FlagWinklerPali != 1 || w == nullptr || (w->NumPunti <= 0 && w->KVerticale == 0))
                senza.pali.push_back(NomeElemento(el));
        }
    }
    return senza;
}

Esito ScriviWinkGeo(const std::string& percorso) {
    const Long ultimo = std::clamp<Long>(lavoro.NumElementi, 0, std::max<Long>(lavoro.Elementi.limite(), 0));
    // Results not valid are written as zeros; they stay in memory as they are.
    const Vettore<WinklerPalo>& pali = WinklerPaliValidi();
    const RecordPerElemento<WinklerPalo> winkler(pali);
    // Every pile element's profile must be whole before anything is written.
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& el = lavoro.Elementi[i];
        const std::string genere = el.Genere();
        if ((genere != "PAL" && genere != "PLP") || !ProfiloNonConservato(WinklerDelPalo(pali, winkler, i))) continue;
        return Esito::Errore(
            lavoro.LinguaInglese != 0
                ? percorso + ": not written. The Winkler constants along the piles of " + NomeElemento(el) +
                      " were not kept in the project archive: run the pile Winkler calculation again."
                : percorso + ": file non scritto. Le costanti di Winkler lungo i pali di " + NomeElemento(el) +
                      " non sono state conservate nell'archivio del progetto: eseguire di nuovo il calcolo Winkler "
                      "dei pali.");
    }

    FileTesto f;
    f.Riga("VERSIONE 1");
    f.Riga("TRAVI INIZIO");
    for (Long i = 1; i <= ultimo; ++i)
        if (lavoro.Elementi[i].Genere() == "TRV") RigaElemento(f, lavoro.Elementi[i], i, 3);
    f.Riga("TRAVI FINE");
    f.Riga("PLINTI INIZIO");
    for (Long i = 1; i <= ultimo; ++i)
        if (lavoro.Elementi[i].Genere() == "PLN") RigaElemento(f, lavoro.Elementi[i], i, 3);
    for (Long i = 1; i <= ultimo; ++i) {
        const std::string genere = lavoro.Elementi[i].Genere();
        if (genere == "PAL" || genere == "PLP") BloccoPalo(f, lavoro.Elementi[i], i, pali, winkler);
    }
    f.Riga("PLINTI FINE");
    f.Riga("PLATEE INIZIO");
    for (Long i = 1; i <= ultimo; ++i)
        if (lavoro.Elementi[i].Genere() == "PLT") RigaElemento(f, lavoro.Elementi[i], i, 5);
    f.Riga("PLATEE FINE");
    return SostituisciFileDiScambio(percorso, f.Contenuto());
}

}  // namespace vantora
