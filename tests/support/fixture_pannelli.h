// A small model for the side-panel tests: two stratigraphies (ids 1 and 2
// at positions 0 and 1), "Argille" of two layers (300 + 700 cm, water at
// 150 cm, soils 1 and 2 in its archive) and "Sabbie" of one layer of 500 cm
// without water (soil 1), and helpers to add elements and combinations.
#pragma once

#ifndef VANTORA_SENZA_GTEST
#include <gtest/gtest.h>
#endif

#include <algorithm>

#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "core/store.h"
#include "core/units.h"
#include "exchange/soils_merge.h"

namespace vantora::test {

// The weights, strength and stiffness are the same for all soils built here, so they differ only
// in code, name, Retino and Comportamento, the last being 2 unless given.
inline Terreno Suolo(Long codice, const char* nome, Long retino, Long comportamento = 2) {
    Terreno t;
    t.Codice = codice;
    t.Nome = nome;
    t.Retino = retino;
    t.Comportamento = comportamento;
    t.Gamma = 0.0018f;
    t.GammaSat = 0.002f;
    t.Phi = 30;
    t.E = 200;
    t.Eed = 150;
    t.Nu = 0.3f;
    return t;
}

// The model of the side-panel tests (usable without GoogleTest).
struct ModelloPannelli {
    Terreno argilla, ghiaia, sabbia;

    // Replaces the globals first, so a second call starts again from the same state. The fields
    // set after InizializzaDati win over whatever it leaves in them.
    void Prepara() {
        Mod = Modello{};
        Imp = Impostazioni{};
        InizializzaDati();
        Imp.IndiceUnitaLunghezza = 1;
        Imp.IndiceUnitaForza = 6;
        // Comes after both unit indexes are set, so that the factors belong to this pair of units.
        AggiornaFattoriUnita();
        Imp.RiduzioneBasePlatea = 0.2f;
        Imp.RiduzioneLunghezzaPlatea = 0.2f;
        Mod.NomeArchivioStratigrafie = "prova";
        Mod.Stratigrafie.ridimensiona(2);
        // Strati and TerreniArchivio are addressed by id and layer, both from 1, while
        // Stratigrafie is addressed by id - 1. Cell (2, 2) exists but stays unfilled; NumStrati
        // and NumTerreni tell how much of a row counts.
        Mod.Strati.ridimensiona(2, 2);
        Mod.TerreniArchivio.ridimensiona(2, 2);
        Mod.NumStratigrafie = 2;
        Stratigrafia& a = Mod.Stratigrafie[0];
        a.Id = 1;
        a.Nome = "Argille";
        a.QuotaFalda = 150;
        a.NumStrati = 2;
        a.NumTerreni = 2;
        Stratigrafia& s = Mod.Stratigrafie[1];
        s.Id = 2;
        s.Nome = "Sabbie";
        s.QuotaFalda = -1;
        s.NumStrati = 1;
        s.NumTerreni = 1;
        argilla = Suolo(11, "Argilla", 2, 1);
        ghiaia = Suolo(12, "Ghiaia", 5);
        sabbia = Suolo(21, "Sabbia", 6);
        Strato(1, 1, argilla, 300);
        Strato(1, 2, ghiaia, 700);
        Strato(2, 1, sabbia, 500);
        Mod.TerreniArchivio(1, 1) = argilla;
        Mod.TerreniArchivio(1, 2) = ghiaia;
        Mod.TerreniArchivio(2, 1) = sabbia;
        Mod.UltimoIdStratigrafia = 2;
        Mod.MaxIdStratigrafie = 2;
    }

    static void Strato(Long id, Long k, const Terreno& t, Single spessore) {
        // The qualified name is needed because the method Strato hides the type of the same name
        // inside this struct.
        vantora::Strato& s = Mod.Strati(id, k);
        s.CodiceTerreno = t.Codice;
        s.Spessore = spessore;
        s.Terreno = t;
    }

    // Appends an element on the stratigraphy of the id; returns its index.
    static Long Aggiungi(Elemento e, Long idStrat = 1) {
        const Long n = Mod.NumElementi + 1;
        Mod.Elementi.ridimensionaConservando(n);
        // A number given by the caller is kept: elements from Palo carry 7, so two of them added
        // as they are share that number.
        if (e.Numero == 0) e.Numero = n;
        const Long pos = idStrat - 1;
        // The element gets its own copy of the stratigraphy, so later changes to Mod.Stratigrafie
        // do not reach it. With an id outside the model, such as 3, nothing is copied but the id
        // is still stored.
        if (pos >= 0 && pos < Mod.NumStratigrafie) e.Strat = Mod.Stratigrafie[pos];
        e.Strat.Id = idStrat;
        Mod.Elementi[n] = std::move(e);
        Mod.NumElementi = n;
        Mod.ElementoCorrente = n;
        // Gives the new element its row of combinations, with at least one column, before
        // AggiungiCombinazione writes to it.
        if (Mod.CombElementi.righe() < n)
            Mod.CombElementi.ridimensionaConservando(n, std::max<Long>(Mod.CombElementi.colonne(), 1));
        return n;
    }

    static void AggiungiCombinazione(Long el, CombElemento c) {
        Elemento& e = Mod.Elementi[el];
        const Long k = e.NumComb + 1;
        // Columns are shared by all the elements, so the table grows only when this element needs
        // more than the widest one so far. NumComb is raised last and marks how many columns of
        // the row are filled.
        if (Mod.CombElementi.colonne() < k) Mod.CombElementi.ridimensionaConservando(Mod.CombElementi.righe(), k);
        Mod.CombElementi(el, k) = c;
        e.NumComb = k;
    }
};

#ifndef VANTORA_SENZA_GTEST
// Inheriting from both lets a test body call Aggiungi and AggiungiCombinazione directly.
class FixturePannelli : public ::testing::Test, public ModelloPannelli {
protected:
    void SetUp() override { Prepara(); }
    void TearDown() override {
        Mod = Modello{};
        Imp = Impostazioni{};
    }
};
#endif

inline Elemento Plinto(const char* nome = "Plinto 1") {
    Elemento e;
    e.Tipo = "PLN";
    e.Nome = nome;
    e.B = 200;
    e.L = 150;
    e.H = 80;
    e.LTravata = 150;
    e.QuotaBase = 120;
    return e;
}

// Here L is shorter than LTravata, 400 against 1200, whereas Plinto and Platea have the two equal.
inline Elemento Trave() {
    Elemento e;
    e.Tipo = "TRV";
    e.Nome = "Trave 3";
    e.B = 60;
    e.L = 400;
    e.H = 50;
    e.LTravata = 1200;
    e.QuotaBase = 100;
    return e;
}

inline Elemento Platea() {
    Elemento e;
    e.Tipo = "PLT";
    e.Nome = "Guscio 8";
    e.B = 100;
    e.L = 50;
    e.H = 40;
    e.LTravata = 50;
    e.QuotaBase = 80;
    e.NumMacroPlatea = 3;
    return e;
}

inline Elemento Palo(const char* tipo, Long tipoPalo = 2) {
    Elemento e;
    e.Tipo = tipo;
    e.Numero = 7;
    e.Nome = "Palo";
    e.B = 120;
    e.L = 120;
    e.H = 70;
    e.QuotaBase = 150;
    e.DiametroPalo = 60;
    e.LunghezzaPalo = 800;
    e.InterasseX = 180;
    e.InterasseY = 300;
    e.DistanzaBordo = 30;
    e.TrattoSvettante = 10;
    e.EPalo = 250000;
    e.PesoPalo = 0.0025f;
    e.EffGruppoV = 0.9f;
    e.EffGruppoC = 1;
    e.EffGruppoT = 0.75f;
    e.VincoloPiedeVert = 1;
    e.TipoPalo = tipoPalo;
    e.Gruppo = 1;
    return e;
}

}  // namespace vantora::test
