#include "exchange/wink_geo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/line_writer.h"
#include "core/platform/paths.h"
#include "core/results.h"

namespace vantora {
namespace {

// Integer text: the digits, a minus sign when negative, no blanks.
std::string Intero(long long valore) { return std::to_string(valore); }

RisultatoWinkler WinklerSuperficiale(Long elemento) {
    const auto& tabella = Ris.RisultatiWinkler;
    if (elemento < 0 || elemento > tabella.limite()) return {};
    return tabella[elemento];
}

// The pile Winkler record of an element: the first entry from 1 that names
// it; else entry 0, or an empty record (no points, zero tip constant).
const WinklerPalo& WinklerDelPalo(const RecordPerElemento<WinklerPalo>& winkler, Long elemento) {
    static const WinklerPalo vuoto;
    if (const WinklerPalo* w = winkler.Di(elemento)) return *w;
    if (Ris.WinklerPali.limite() >= 0) return Ris.WinklerPali[0];
    return vuoto;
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

void RigaElemento(FileTesto& f, const Elemento& el, Long indice, int decimali) {
    const RisultatoWinkler r = WinklerSuperficiale(indice);
    f.Zone({Intero(el.Numero), CampoIntero(el.Strat.Id), CampoReale(r.KVerticale, decimali),
            CampoReale(r.KOrizzontale, decimali)});
}

void BloccoPalo(FileTesto& f, const Elemento& el, Long indice, const RecordPerElemento<WinklerPalo>& winkler) {
    const RisultatoWinkler r = WinklerSuperficiale(indice);
    f.Zone({Intero(el.Numero), CampoIntero(el.Strat.Id), CampoReale(r.KVerticale, 3), CampoReale(r.KOrizzontale, 3)});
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

    const WinklerPalo& w = WinklerDelPalo(winkler, indice);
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
    const Long ultimo = std::clamp<Long>(Mod.NumElementi, 0, std::max<Long>(Mod.Elementi.limite(), 0));
    const RecordPerElemento<WinklerPalo> winkler(Ris.WinklerPali);
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& el = Mod.Elementi[i];
        const std::string genere = el.Genere();
        if (Superficiale(el)) {
            ++senza.numSuperficiali;
            if (Mod.FlagWinklerSup != 1 || !WinklerCalcolato(WinklerSuperficiale(i)))
                senza.superficiali.push_back(NomeElemento(el));
        } else if (genere == "PAL" || genere == "PLP") {
            ++senza.numPali;
            const WinklerPalo* w = winkler.Di(i);
            if (Mod.FlagWinklerPali != 1 || w == nullptr || (w->NumPunti <= 0 && w->KVerticale == 0))
                senza.pali.push_back(NomeElemento(el));
        }
    }
    return senza;
}

Esito ScriviWinkGeo(const std::string& percorso) {
    const Long ultimo = std::clamp<Long>(Mod.NumElementi, 0, std::max<Long>(Mod.Elementi.limite(), 0));
    if (Mod.FlagWinklerSup != 1) {
        Ris.RisultatiWinkler = Vettore<RisultatoWinkler>();
        Ris.RisultatiWinkler.ridimensiona(std::max<Long>(Mod.NumElementi, 0));
    }
    if (Mod.FlagWinklerPali != 1) {
        Ris.WinklerPali = Vettore<WinklerPalo>();
        Ris.WinklerPali.ridimensiona(std::max<Long>(Mod.NumElementi, 0));
    }

    const RecordPerElemento<WinklerPalo> winkler(Ris.WinklerPali);
    // Every pile element's profile must be whole before anything is written.
    for (Long i = 1; i <= ultimo; ++i) {
        const Elemento& el = Mod.Elementi[i];
        const std::string genere = el.Genere();
        if ((genere != "PAL" && genere != "PLP") || !ProfiloNonConservato(WinklerDelPalo(winkler, i))) continue;
        return Esito::Errore(
            Mod.LinguaInglese != 0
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
        if (Mod.Elementi[i].Genere() == "TRV") RigaElemento(f, Mod.Elementi[i], i, 3);
    f.Riga("TRAVI FINE");
    f.Riga("PLINTI INIZIO");
    for (Long i = 1; i <= ultimo; ++i)
        if (Mod.Elementi[i].Genere() == "PLN") RigaElemento(f, Mod.Elementi[i], i, 3);
    for (Long i = 1; i <= ultimo; ++i) {
        const std::string genere = Mod.Elementi[i].Genere();
        if (genere == "PAL" || genere == "PLP") BloccoPalo(f, Mod.Elementi[i], i, winkler);
    }
    f.Riga("PLINTI FINE");
    f.Riga("PLATEE INIZIO");
    for (Long i = 1; i <= ultimo; ++i)
        if (Mod.Elementi[i].Genere() == "PLT") RigaElemento(f, Mod.Elementi[i], i, 5);
    f.Riga("PLATEE FINE");
    return SostituisciFileDiScambio(percorso, f.Contenuto());
}

}  // namespace vantora
