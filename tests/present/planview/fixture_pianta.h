// Shared set-up of the plan-view tests: a fresh model, distinct colours, a
// recording picture of 400 x 300 pixels and the view state at zero.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "core/settings.h"
#include "present/window/altre_finestre.h"
#include "present/window/stato_finestra.h"
#include "present/planview/mouse.h"
#include "present/planview/stato.h"
#include "present/planview/superficie_registrata.h"
#include "present/planview/vista.h"

namespace vantora::pianta::test {

// These nine colours all differ, so the colour of a recorded shape tells which setting it was
// drawn with.
inline constexpr Long kElementi = Rgb(255, 255, 255);
inline constexpr Long kSelezionati = Rgb(255, 0, 0);
inline constexpr Long kEvidenziati = Rgb(0, 255, 0);
inline constexpr Long kSelEvid = Rgb(255, 255, 0);
inline constexpr Long kTratti = Rgb(255, 0, 255);
inline constexpr Long kNodi = Rgb(0, 255, 255);
inline constexpr Long kTesti = Rgb(200, 200, 200);
inline constexpr Long kGruppi = Rgb(0, 0, 255);
inline constexpr Long kSfondo = Rgb(0, 0, 0);

// The state under test is global, reached through Mod, Imp and accessor functions, so SetUp
// replaces each object with a fresh one; otherwise a test would start from whatever the one before
// it left.
class FixturePianta : public ::testing::Test {
protected:
    void SetUp() override {
        Mod = Modello{};
        Imp = Impostazioni{};
        Imp.ColoreElementi = kElementi;
        Imp.ColoreSelezionati = kSelezionati;
        Imp.ColoreEvidenziati = kEvidenziati;
        Imp.ColoreSelezionatiEvidenziati = kSelEvid;
        Imp.ColoreTrattiRigidi = kTratti;
        Imp.ColoreNodi = kNodi;
        Imp.ColoreTesti = kTesti;
        Imp.ColoreGruppiPali = kGruppi;
        Imp.ColoreSfondo = kSfondo;
        Vista() = StatoVista{};
        StatoPianta() = StatoFinestraVista{};
        ui::StatoFinestra() = ui::StatoFinestraPrincipale{};
        ui::Altre() = ui::AltreFinestre{};
        Mouse() = StatoMouse{};
        AzioniPianta() = AzioniVista{};
        ImpostaPicture1(&pic);
    }
    void TearDown() override {
        // The picture is a member and dies with the fixture, so the global pointer to it is
        // cleared first.
        ImpostaPicture1(nullptr);
        // Tests store lambdas here that capture their local variables by reference; dropping them
        // keeps a later call from reaching variables that are gone.
        AzioniPianta() = AzioniVista{};
        ui::Altre() = ui::AltreFinestre{};
        Mod = Modello{};
    }

    // Appends an element; returns its index.
    static Long Aggiungi(Elemento e) {
        // Elements are numbered from 1, and the array is enlarged before the write. The new
        // element also becomes the current one, so a test that needs another must set it after its
        // last call.
        const Long n = Mod.NumElementi + 1;
        Mod.Elementi.ridimensionaConservando(n);
        if (e.Numero == 0) e.Numero = n;
        Mod.Elementi[n] = std::move(e);
        Mod.NumElementi = n;
        Mod.ElementoCorrente = n;
        return n;
    }
    // A view of one pixel per cm with model (0, 0) at the bottom-left
    // corner of the picture (scale s).
    void VistaUnitaria(Single s = 1) {
        // The limits are in the order XMin, XMax, YMin, YMax. Window and scale must agree: s = 2
        // shows 200 x 150 cm in the 400 x 300 pixels.
        Vista().FinestraVista = {0, pic.Larghezza() / s, 0, pic.Altezza() / s};
        Vista().ScalaFinestra = s;
    }

    SuperficieRegistrata pic{400, 300};
};

inline Elemento Trave(Single x1, Single y1, Single x2, Single y2, Single b = 30) {
    Elemento e;
    e.Tipo = "TRV";
    e.Ingombro = {x1, y1, x2, y2};
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.B = b;
    // Half the width is laid off along y whatever the direction: a beam from (100, 100) to (200,
    // 100) with b = 30 has its sides at y = 115 and 85.
    const Single hy = b / 2;
    e.Vertici = {{{x1, y1 + hy}, {x2, y2 + hy}, {x2, y2 - hy}, {x1, y1 - hy}}};
    return e;
}

inline Elemento Quadro(const char* tipo, Single xc, Single yc, Single lato) {
    Elemento e;
    e.Tipo = tipo;
    e.XC = e.X1 = xc;
    e.YC = e.Y1 = yc;
    const Single h = lato / 2;
    e.Vertici = {{{xc - h, yc + h}, {xc + h, yc + h}, {xc + h, yc - h}, {xc - h, yc - h}}};
    return e;
}

// Vertici is not filled in here, unlike in the two builders above: position, spacing, pile
// diameter, edge distance and angle describe the element.
inline Elemento Plinto(const char* codice, Single x, Single y, Single sx, Single sy, Single d, Single angolo = 0) {
    Elemento e;
    e.Tipo = codice;
    e.X1 = x;
    e.Y1 = y;
    e.InterasseX = sx;
    e.InterasseY = sy;
    e.DiametroPalo = d;
    e.DistanzaBordo = 20;
    e.Angolo = angolo;
    return e;
}

}  // namespace vantora::pianta::test
