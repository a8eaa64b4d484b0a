// A whole project for the archive tests: settings and stratigraphies of the
// settings-block fixture, five elements of every kind with their actions,
// mat nodes, results of the five calculation families, the pile archive
// with its curves and the pile sections. Every real is exact at the decimals
// of its item, so that a saved and reopened project compares equal field by
// field.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/platform/item_reader.h"
#include "core/results.h"
#include "core/settings.h"
#include "core/store.h"
#include "exchange/settings_block.h"
#include "piles/capacity/pile_archive.h"
#include "piles/sections/pile_sections.h"
#include "piles/winkler/curves.h"
#include "tests/exchange/stra_test_support.h"

namespace vantora::test {

// The folder comes from the environment variable VANTORA_TEST_DATA; when it is not set, the path
// is relative, so the tests must run from the directory that holds tests/data.
inline std::string PercorsoDatiArchivio(const std::string& nome) {
    const char* d = std::getenv("VANTORA_TEST_DATA");
    return std::string(d != nullptr ? d : "tests/data") + "/archive/" + nome;
}

// A fixture that cannot be read records a non-fatal failure and gives back an empty string: the
// calling test goes on with that text, but is already marked as failed.
inline std::string LeggiDatiArchivio(const std::string& nome) {
    auto b = LeggiFileBinario(PercorsoDatiArchivio(nome));
    if (!b) ADD_FAILURE() << "fixture missing: " << nome;
    return b.value_or(std::string());
}

// Empty store and default settings; settings and stratigraphies of the
// settings-block fixture when `conStratigrafie`.
inline void ProgettoVuoto(bool conStratigrafie = true) {
    // The project lives in globals shared by the tests, so the stores held outside the model are
    // emptied here too; otherwise results, archive piles, curves or sections of an earlier test
    // would end up in the next archive.
    ModelloVuoto();
    Ris = Risultati{};
    SvuotaArchivioPali();
    EliminaCurveTrasferimento();
    SezioniPali = {};
    if (conStratigrafie) {
        const std::string dati = LeggiDati("stra_v20.geo");
        // The first line is read and dropped, because the settings reader starts at the line after
        // it; the version is passed as 20 and not taken from the file.
        LettoreItem r(dati, "stra_v20.geo");
        (void)r.LeggiRiga();
        LeggiDatiGenerali(r, 20);
    }
}

// Multiples of a quarter are exact both in binary and in two decimals: Q(401) is 100.25, is
// written "100.250000" and reads back to the same bits. That holds while k fits the 24 bits of a
// Single's mantissa, far above the 400000 used below.
inline Single Q(int k) { return static_cast<Single>(k) * 0.25f; }  // exact at 2 decimals and more

// The seed gives neighbouring fields different values, so that two items swapped or shifted by the
// archive show up in a comparison. Azione(11) has number 111, type 1, seismic flag 2,
// eccentricities 2.75 and -3, shears 3.25 and 3.5 and N -110.
inline CombElemento Azione(int seme) {
    CombElemento c;
    c.Numero = 100 + seme;
    c.Tipo = static_cast<Integer>(seme % 10);
    c.Sisma = static_cast<Integer>(seme % 3);
    c.EccB = Q(seme);
    c.EccL = -Q(seme + 1);
    c.TB = Q(seme + 2);
    c.TL = Q(seme + 3);
    c.N = -Q(seme * 40);
    c.TTmin = Q(seme + 5);
    c.TTmax = Q(seme + 6);
    return c;
}

inline Elemento ElementoBase(const char* tipo, const char* nome, Long numComb, int seme, Long stazioni,
                             Integer maxComb) {
    Elemento e;
    e.Tipo = tipo;
    e.Numero = 10 + seme;
    e.Nome = nome;
    e.NumComb = numComb;
    e.QuotaBase = Q(400 + seme);
    e.H = Q(200 + seme);
    e.B = Q(300 + seme);
    e.Area = Q(1000 + seme);
    e.Ingombro = {Q(1), Q(2), Q(3), Q(4)};
    e.LTravata = Q(5000 + seme);
    e.L = Q(600 + seme);
    e.NumMacroPlatea = seme % 2;
    e.Nodi = {seme, seme + 1, seme + 2, seme};
    e.OffsetX = -Q(7);
    e.OffsetY = Q(9);
    e.DiametroBulbo = Q(3);
    e.LunghezzaBulbo = Q(11);
    e.TipoTerreno = 1;
    // 60, inside the range the archive reader accepts for pile elements. The diameter test sets
    // one element to 61.25 and expects the line "61.250000" exactly once in the archive, so no
    // other six-decimal item here may take that value.
    e.DiametroPalo = Q(240);
    e.DistanzaBordo = Q(100);
    e.EffGruppoT = 0.75f;
    e.EffGruppoV = 0.5f;
    e.EffGruppoC = 1;
    e.Gruppo = seme;
    e.InterasseX = Q(720);
    e.InterasseY = Q(721);
    e.TrattoSvettante = Q(13);
    e.LunghezzaPalo = Q(4000);
    e.EPalo = 300000;
    e.TipoIniezione = 2;
    e.DatoPalo2 = 3;
    e.DatoPalo1 = 0;  // not carried by the archive
    // Not exact in binary, unlike the values from Q, but its four decimals fit the item:
    // "0.002500" is the same number as this literal.
    e.PesoPalo = 0.0025f;
    e.TipoPalo = 2;
    e.VincoloPiedeOriz = 1;
    e.VincoloPiedeRot = 0;
    e.VincoloPiedeVert = 1;
    e.SvincoloTesta = 1;
    e.VincoloTesta = 1;
    e.AreaGuscio = Q(17);
    e.BLungoX = 1;
    e.Angolo = Q(120);
    e.XC = Q(1000 + seme);
    e.YC = -Q(1000 + seme);
    e.X1 = Q(1);
    e.X2 = Q(2);
    e.Y1 = Q(3);
    e.Y2 = Q(4);
    e.Vertici = {PuntoPiano{Q(1), Q(2)}, PuntoPiano{Q(3), Q(4)}, PuntoPiano{Q(5), Q(6)}, PuntoPiano{Q(7), Q(8)}};
    e.Strat.NumTerreni = 2;
    e.Strat.Id = 1;
    e.Strat.NumStrati = 3;
    e.Strat.Nome = "Strat. A";
    e.Strat.QuotaFalda = -1;
    e.NumStazioni = stazioni;
    // Stations are counted from 1 and entry 0 is spare, hence the extra place; with 0 stations the
    // vector still holds that one entry.
    e.Stazioni.assign(static_cast<std::size_t>(stazioni) + 1, 0.0f);
    e.PressioniSX.ridimensiona(stazioni, maxComb);
    e.PressioniCE.ridimensiona(stazioni, maxComb);
    e.PressioniDX.ridimensiona(stazioni, maxComb);
    // The columns run to `maxComb`, beyond the element's own NumComb, and are filled to the end.
    // At one station and column the three tables differ: (2, 3) holds 5.75, 10.75 and 15.75. For
    // the beam this makes 3 x (1 + 3 x 3) = 30 lines, a length the layout test counts on.
    for (Long k = 1; k <= stazioni; ++k) {
        e.Stazioni[static_cast<std::size_t>(k)] = Q(100 * static_cast<int>(k));
        for (Long c = 1; c <= maxComb; ++c) {
            e.PressioniSX(k, c) = Q(static_cast<int>(k * 10 + c));
            e.PressioniCE(k, c) = Q(static_cast<int>(k * 20 + c));
            e.PressioniDX(k, c) = Q(static_cast<int>(k * 30 + c));
        }
    }
    // From here the values are set in the order of the 34 closing items of the element's record.
    // The layout test reads the first, the 23rd, the 24th and the last of them by position:
    // 0.75000, -1.00000, 1.00000 and -18.
    e.RapportoPortanza = Q(3);
    e.SigmaMaxPortanza = Q(5);
    e.RapportoScorrL = Q(1);
    e.TLGovernante = Q(900);
    e.RapportoScorrT = Q(2);
    e.TBGovernante = Q(800);
    e.CedEdometricoMax = Q(6);
    e.CedElasticoMax = Q(7);
    e.CedElasticoMaxImpedito = Q(8);
    e.RiservaSingle1 = Q(9);
    e.CedimentoPalo = -1;
    e.CmbPortanza = 2;
    e.CmbScorrL = 1;
    e.CmbScorrT = 2;
    e.RiservaInteger1 = 7;
    e.RiservaInteger2 = -8;
    e.RiservaInteger3 = 9;
    e.CmbCedimentoPalo = -1;
    e.IndiceArchivioPali = 0;
    e.RapportoPaloV = Q(2);
    e.RiservaPaloV1 = Q(10);
    e.RiservaPaloV2 = Q(11);
    e.CmbPaloV = -1;
    e.MarcaPaloV = 1;
    e.RapportoPaloO = 2;
    e.RiservaPaloO1 = Q(12);
    e.RiservaPaloO2 = Q(13);
    e.CmbPaloO = 2;
    e.MarcaPaloO = 3;
    e.RiservaFinale1 = Q(14);
    e.RiservaFinale2 = Q(15);
    e.RiservaFinale3 = Q(16);
    e.RiservaFinale4 = 17;
    e.RiservaFinale5 = -18;
    return e;
}

// The arrays must be sized to the `q` combinations before they are filled. The caller passes
// result * 10 + pile as seed, so k is different for each pile and combination: pile 2 of result 1,
// combination 1, gives k = 121, number 221 and axial force -3025.
inline void RiempiPalo(RisultatoPalo& p, Long q, int seme) {
    DimensionaRisultatoPalo(p, q);
    p.X = Q(seme);
    p.Y = -Q(seme);
    for (Long c = 1; c <= q; ++c) {
        const int k = seme * 10 + static_cast<int>(c);
        p.NumeroCombinazione[c] = 100 + k;
        p.StatoVerticale[c] = 20;
        p.StatoOrizzontale[c] = 30;
        // A text that looks like a real has to come back as the same text, beside an ordinary
        // word.
        p.TipoCombinazione[c] = c == 1 ? "1.000000" : "SLU";
        p.SforzoAssiale[c] = -Q(k * 100);
        p.SforzoTrasversale[c] = Q(k);
        p.MomentoTesta[c] = Q(k + 1);
        p.PortataTrasversale[c] = Q(k + 2);
        p.ResistenzaTrasversale[c] = -1;
        p.RapportoCompressione[c] = Q(k + 3);
        p.RapportoTrazione[c] = 0;
        p.RapportoOrizzontale[c] = -1;
        // The second combination carries the marker of a settlement not computed, which must
        // survive the round trip like a number. The single pile of element 5 has one combination
        // and so does not meet this case.
        p.Cedimento[c] = c == 2 ? CedimentoPaloNonCalcolato : Q(k + 4);
        p.Riservato[c] = Q(k + 5);
        p.MomentoResistente[c] = Q(k + 6);
        p.MomentoUltimo[c] = Q(k + 6);
        p.ProfonditaMeccanismo[c] = Q(k + 7);
        p.MeccanismoRottura[c] = static_cast<Integer>(c);
    }
}

// The whole project (see the head of the file). `Mod.CartellaDisegni` is
// left to the caller.
inline void ProgettoCompleto() {
    ProgettoVuoto();
    const Integer mc = 3;  // above every element's NumComb, left by an earlier archive
    Mod.MaxCombElemento = mc;
    Mod.NumElementi = 5;
    Mod.Elementi.ridimensiona(5);
    Mod.Elementi[1] = ElementoBase("TRV", "Trave n. 1", 2, 1, 3, mc);
    // The names cover what could upset a line of text: a comma and quotes here, an empty name for
    // the mat element, accented letters for the pile.
    Mod.Elementi[2] = ElementoBase("PLN", "Plinto, \"centrale\"", 2, 2, 0, mc);
    Mod.Elementi[3] = ElementoBase("PLT", "", 2, 3, 0, mc);
    // The seed would have given nodes 3, 4, 5 and 3, and the reader refuses an archive whose mat
    // element names a node beyond those of the mat.
    Mod.Elementi[3].Nodi = {1, 2, 3, 4};  // the four mat nodes below
    Mod.Elementi[4] = ElementoBase("PLP 4", "Plinto su pali n. 4", 2, 4, 0, mc);
    Mod.Elementi[5] = ElementoBase("PAL", "Palo àèìòù", 1, 5, 0, mc);
    // Archive piles are numbered from 0, so this is the second one; element 4 keeps the 0 set by
    // ElementoBase.
    Mod.Elementi[5].IndiceArchivioPali = 1;
    Mod.CombElementi.ridimensiona(5, mc);
    // Actions are set up to the element's NumComb, and the columns after it stay at their
    // defaults. Element 2 is the exception: its third column is filled though it has 2
    // combinations, so a column beyond the count must come back too.
    for (Long e = 1; e <= 5; ++e)
        for (Long c = 1; c <= mc; ++c)
            if (c <= Mod.Elementi[e].NumComb || e == 2) Mod.CombElementi(e, c) = Azione(static_cast<int>(e * 10 + c));
    // Entry 0 is a filler; the pile elements start at entry 1. The section loop at the end takes
    // its elements from this list, and a load must rebuild it exactly.
    Mod.ElencoElementiPali = {0, 4, 5};
    Mod.NumeroElementiPali = 2;
    Mod.ElementoCorrente = 5;
    for (int s = 0; s < 16; ++s) {
        Mod.FlagCombPortanza[s] = static_cast<Integer>(s % 2);
        Mod.FlagCombCedimenti[s] = static_cast<Integer>((s + 1) % 2);
    }
    Imp.EffettiInerziali = 1;
    Mod.SupNonVerificati = 2;
    Mod.PaliNonVerificati = 1;

    Mod.NumNodiPlatee = 4;
    Mod.NodiPlatee.ridimensiona(4);
    for (Long n = 1; n <= 4; ++n) {
        NodoPlatea& nd = Mod.NodiPlatee[n];
        nd.Riservato = static_cast<Long>(n * 3);
        nd.Numero = 500 + n;
        nd.X = Q(static_cast<int>(n) * 40);
        nd.Y = -Q(static_cast<int>(n) * 40);
        nd.Z = Q(2);
        nd.Carichi.ridimensiona(mc);
        for (Long c = 1; c <= mc; ++c) nd.Carichi[c] = {100 + c, c % 2, c, Q(1), Q(2), -Q(300)};
    }
    Mod.MacroPlatee = Vettore<MacroPlatea>(1);
    Mod.MacroPlatee[1] = {1, 3};
    Mod.CombMacroPlatee = Matrice<CombElemento>(1, mc);
    // Action numbers 171 to 173 stay apart from those of the elements (111 to 151) and of the mat
    // nodes (101 to 103), so a row read from the wrong table is recognised.
    for (Long c = 1; c <= mc; ++c) Mod.CombMacroPlatee(1, c) = Azione(static_cast<int>(70 + c));

    Mod.FlagWinklerSup = Mod.FlagPortanzaSup = Mod.FlagCedimentiSup = 1;
    Mod.FlagWinklerPali = Mod.FlagPortanzaPali = Mod.FlagCedimentiPali = 1;

    // The result tables have a row for each of the five elements, but just the first three, which
    // have no piles, are filled; the rows of elements 4 and 5 are carried with their defaults.
    Ris.RisultatiWinkler.ridimensiona(5);
    for (Long i = 1; i <= 3; ++i) Ris.RisultatiWinkler[i] = {i, static_cast<Long>(i % 2), Q(5), Q(6), Q(7), Q(8), Q(1), Q(2), Q(900)};

    Ris.RisultatiPortanza.ridimensiona(5, mc);
    for (Long i = 1; i <= 3; ++i)
        for (Long j = 1; j <= 2; ++j) {
            RisultatoPortanza& r = Ris.RisultatiPortanza(i, j);
            r.Elemento = i;
            r.Nota = j == 1 ? " 1 di 3" : "";
            r.CodiceErrore = static_cast<Long>(i * 10 + j);
            r.QlimC = Q(1);
            r.QlimQ = Q(2);
            r.QlimG = Q(3);
            r.QresP = Q(4);
            r.SigmaLitostatica = Q(5);
            r.Qlim = Q(6);
            r.TLlim = Q(7000);
            r.TBlim = Q(8000);
            r.RapportoTB = -1;
            r.RapportoTL = Q(1);
            r.RapportoQ = Q(3);
        }

    // Must equal the combination rows of CaricoNetto and the number of headings below, since a
    // load takes this count back from the stored results.
    Mod.NumCmbCedimenti = 2;
    Ris.TestateCmbCedimenti.ridimensiona(2);
    Ris.TestateCmbCedimenti[1] = {11, 1, 2};
    Ris.TestateCmbCedimenti[2] = {12, 3, 4};
    Ris.NodiMappaCedimenti.ridimensiona(1);
    Ris.NodiMappaCedimenti[1] = {3, "PLT", 1, {1, 2, 2, 1}, Q(400), 2};
    Ris.MaxLivelliCedimento = 3;
    Ris.PuntiCedimento.ridimensiona(2);
    for (Long i = 1; i <= 2; ++i) {
        PuntoCedimento& p = Ris.PuntiCedimento[i];
        p.Elemento = i + 1;
        p.Indice = i;
        p.Etichetta = i == 1 ? "P1 SX" : "";
        p.Tipo = "PLN";
        p.Calcolato = 1;
        p.PosizioneElenco = i;
        // Entry 0 is in use here, unlike in the tables counted from 1; entry 1 keeps its default
        // between two set ones.
        p.CodiciErrore.ridimensiona(2);
        p.CodiciErrore[0] = 8;
        p.CodiciErrore[2] = 25;
        p.X.ridimensiona(2);
        p.Y.ridimensiona(2);
        p.X[1] = Q(10);
        p.Y[1] = Q(11);
        p.X[2] = Q(12);
        p.Y[2] = Q(13);
        p.Quote.ridimensiona(3);
        // Gives 125, 150 and 175. The damage test finds this array by its count 3 followed by
        // "125.000000" and then spoils the count after it, so both the first value and the three
        // levels must stay.
        for (Long k = 1; k <= 3; ++k) p.Quote[k] = Q(static_cast<int>(400 + k * 100));
        p.CaricoNetto.ridimensiona(2, 3);
        for (Long u = 1; u <= 2; ++u)
            for (Long v = 1; v <= 3; ++v) p.CaricoNetto(u, v) = Q(static_cast<int>(u * 10 + v));
        for (Vettore<Single>* a : {&p.Profondita, &p.RapportoTensioni, &p.Cedimento, &p.CedimentoLibero}) {
            a->ridimensiona(2);
            (*a)[1] = Q(static_cast<int>(i * 7));
            (*a)[2] = Q(static_cast<int>(i * 9));
        }
    }

    Ris.WinklerPali.ridimensiona(2);
    // Element 4 has 4 piles and 6 profile points, element 5 has 1 pile and 12 points. Points
    // outnumber piles on purpose of the two forms stored: without the full-profile section a load
    // keeps as many points as there are piles, 4 and 1.
    const Long pali[3] = {0, 4, 1};
    const Long punti[3] = {0, 6, 12};
    for (Long i = 1; i <= 2; ++i) {
        WinklerPalo& w = Ris.WinklerPali[i];
        w.Elemento = i == 1 ? 4 : 5;
        w.Riservato1 = 5;
        w.Stato = 0;
        w.NumPunti = punti[i];
        w.KVerticale = Q(30);
        w.Riservato2 = Q(1);
        w.PortataMax = Q(40000);
        for (Vettore<Single>* a : {&w.Profondita, &w.KOrizzontale, &w.KVerticaleFusto}) {
            a->ridimensiona(punti[i]);
            // KOrizzontale[4] of the first result is Q(17) = 4.25, and its first two depths are
            // Q(5) and Q(9); the tests on shortened profiles expect these values.
            for (Long k = 1; k <= punti[i]; ++k) (*a)[k] = Q(static_cast<int>(k * 4 + i));
        }
        w.CedimentoPali.ridimensiona(pali[i]);
        w.RiservatoPali.ridimensiona(pali[i]);
        w.ProfiliK.ridimensiona(pali[i]);
        for (Long j = 1; j <= pali[i]; ++j) {
            w.CedimentoPali[j] = Q(static_cast<int>(j));
            w.RiservatoPali[j] = Q(static_cast<int>(j + 1));
            ProfiloTensioniPalo& pr = w.ProfiliK[j];
            pr.RapportoSigmaLim = Q(20);
            pr.Quote.ridimensiona(2);
            pr.SigmaZ.ridimensiona(2);
            pr.Quote[1] = Q(4000);
            pr.Quote[2] = Q(4400);
            pr.SigmaZ[1] = Q(3);
            pr.SigmaZ[2] = Q(1);
        }
    }

    Ris.RisultatiPali.ridimensiona(2);
    for (Long i = 1; i <= 2; ++i) {
        RisultatoPali& r = Ris.RisultatiPali[i];
        // The pile results are sized by the element's own combinations, 2 for the cap and 1 for
        // the single pile, not by the wider `mc`; the writer refuses a pile whose arrays are
        // shorter than that.
        const Long q = Mod.Elementi[i == 1 ? 4 : 5].NumComb;
        r.Elemento = i == 1 ? 4 : 5;
        r.Stato = i == 1 ? 0 : 7;
        r.SigmaPunta = Q(10);
        r.FiPunta = Q(120);
        r.CoesionePunta = Q(1);
        r.NqPunta = Q(80);
        r.NcPunta = Q(90);
        r.PesoPalo = Q(4000);
        r.AttritoNegativo = 0;
        r.PortataPunta = Q(90000);
        r.PortataLaterale = Q(70000);
        r.PortataBulbo = 0;
        r.Riservato = Q(3);
        r.ResistenzaCompressione.ridimensiona(q);
        r.ResistenzaTrazione.ridimensiona(q);
        for (Long c = 1; c <= q; ++c) {
            r.ResistenzaCompressione[c] = Q(static_cast<int>(c * 1000));
            r.ResistenzaTrazione[c] = Q(static_cast<int>(c * 500));
        }
        r.Pali.ridimensiona(pali[i]);
        for (Long j = 1; j <= pali[i]; ++j) RiempiPalo(r.Pali[j], q, static_cast<int>(i * 10 + j));
    }

    NumPaliArchivio = 2;
    // Comes before the loop, which writes straight into the curve tables. Their rows, like those
    // of the archive piles, start at 0.
    CreaCurveTrasferimento(2);
    for (Long r = 0; r < 2; ++r) {
        PaloArchivio& a = ArchivioPali[r];
        a.QuotaTesta = Q(400);
        a.H = Q(200);
        a.TrattoSvettante = 0;
        a.LunghezzaPalo = Q(4000 + static_cast<int>(r));
        a.DiametroPalo = Q(240);
        a.DiametroBulbo = 0;
        a.LunghezzaBulbo = 0;
        a.Riserva1 = Q(1);
        a.Riserva2 = Q(2);
        a.Riserva3 = Q(3);
        a.EPalo = 300000;
        a.PesoPalo = 0.0025f;
        a.TipoPalo = 2;
        a.IdStratigrafia = 1;
        // The stored count is one more than the last point, as the loops below stop before it:
        // counts 3 and 2 give the first pile two points and one, 4 and 0 give the second pile
        // three and none. Point 2 of curve A is {0.5, 20, 15, 5}.
        NumPuntiCurveA[r] = static_cast<Integer>(3 + r);
        NumPuntiCurveB[r] = static_cast<Integer>(r == 0 ? 2 : 0);
        for (Long k = 1; k < NumPuntiCurveA[r]; ++k)
            CurveTrasferimentoA(r, k) = {Q(static_cast<int>(k)), Q(static_cast<int>(k * 40)), Q(static_cast<int>(k * 30)),
                                         Q(static_cast<int>(k * 10))};
        for (Long k = 1; k < NumPuntiCurveB[r]; ++k)
            CurveTrasferimentoB(r, k) = {Q(static_cast<int>(k + 1)), Q(static_cast<int>(k * 41)), Q(1), Q(2)};
    }

    Mod.ArmatureDefinite = 1;
    SezioniPali.ridimensiona(2);
    for (Long r = 1; r <= 2; ++r) {
        SezionePalo s = SezionePaloDefault();
        // The leading blanks and the comma of the second name must survive, which the fixed
        // 40-character field of the section row allows.
        s.Nome = r == 1 ? "PALO A" : "  sezione, con virgola";
        // Sections are tied to their elements by number, not by index: row 1 gets 14 and row 2
        // gets 15.
        s.NumeroElemento = Mod.Elementi[Mod.ElencoElementiPali[static_cast<std::size_t>(r)]].Numero;
        s.Diametro = 60;
        s.Lunghezza = 1000;
        s.NumeroBarre = 12;
        s.DiametroBarre = Q(8);
        s.Copriferro = Q(14);
        s.DiametroStaffe = Q(4 + static_cast<int>(r));  // 1.25, 1.5
        // Tells sections read from the archive from those built again from the elements after
        // damage, which come back as not assigned.
        s.Stato = kSezioneAssegnata;
        s.Esistente = 1;
        s.MomentoManuale = Q(400000);
        SezioniPali[r] = s;
    }
}

}  // namespace vantora::test
