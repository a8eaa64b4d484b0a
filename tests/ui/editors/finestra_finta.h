// A small stand-in for the stratigraphy editor window: the two soil trees,
// the description list and a record of what the soil parts asked of it.
#pragma once

#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "core/model.h"
#include "exchange/soils_merge.h"
#include "soils/soil_panel.h"
#include "ui/editors/ospite_stratigrafie.h"
#include "ui/editors/pannello_terreno_qt.h"
#include "ui/editors/terreni_editor.h"
#include "ui/widgets/albero_terreni.h"

namespace vantora::ui {

// Answers the calls that TerreniEditor makes on its host, using real tree and list widgets but
// plain counters, flags and strings where a window would draw or enable commands. The tree
// contents come from the global model, so Mod must be filled before a refill is asked for. A press
// on the archive tree and a programmatic selection both end in the same pair, nodo and punto,
// which the editor reads back through the getters. Choosing a stratigraphy moves the model's
// current index first and then refreshes the panel, the water table and the tree from it.
class FinestraFinta : public QWidget, public OspiteStratigrafie {
public:
    FinestraFinta() {
        auto* l = new QVBoxLayout(this);
        archivio = new widgets::AlberoTerreni(widgets::kAlberoArchivio, this);
        database = new widgets::AlberoTerreni(widgets::kAlberoDatabase, this);
        lista = new QListWidget(this);
        l->addWidget(archivio);
        l->addWidget(database);
        l->addWidget(lista);
        // The window's own archive-tree press: the node under the pointer.
        archivio->Premuto = [this](int, int, Single x, Single y) {
            // Kept together so that node and point describe the same press; itemAt gives null
            // where no row lies under the point, which clears the earlier node.
            punto = QPointF(x, y);
            nodo = archivio->itemAt(punto.toPoint());
        };
        // Built after the trees and the list, because the editor receives this object as its host
        // and the getters return pointers that have no value until assigned above.
        editor = new TerreniEditor(*this, this);
        l->addWidget(editor->Pannello());
        l->addWidget(editor->Falda());
        editor->ImpostaPausa(20);
    }

    bool StratigrafiaScelta() const override { return scelta; }
    void DisegnaStratigrafia() override { ++disegni; }
    void AlberoArchivi() override {
        const Stratigrafia& s = Mod.Stratigrafie[Mod.StratigrafiaCorrente];
        std::vector<widgets::NodoTerreno> figli;
        // Soils count from 1 and their node carries k + 1, so soil 3 is tagged 4;
        // ScegliNodoArchivio takes the 1 off again.
        for (Long k = 1; k <= s.NumTerreni; ++k)
            figli.push_back({QString::fromStdString(TestoNodoTerreno(Mod.TerreniArchivio(s.Id, k),
                                                                      Mod.OrigineTerreniArchivio(s.Id, k))),
                             0xFFFFFF, k + 1});
        archivio->Riempi("ARCHIVIO TERRENI", figli);
        DisegnaStratigrafia();
    }
    void ScegliNodoArchivio() override {
        nodo = archivio->currentItem();
        // A selection made without the pointer has no position, and (-1, -1) marks that.
        punto = QPointF(-1, -1);
        const Long indice = widgets::AlberoTerreni::IndiceNodo(nodo);
        if (indice > 0)
            editor->MostraTerrenoArchivio(indice - 1);
        else
            editor->SvuotaPannello();
    }
    bool Modificato() const override { return modificato; }
    void ImpostaModificato(bool m) override { modificato = m; }
    void MostraPannelloStato(int pannello, const std::string& testo) override {
        (pannello == 2 ? pannello2 : pannello3) = testo;
    }
    void SvuotaElencoStratigrafie() override { elenco.clear(); }
    void AggiungiEScegliStratigrafia(const std::string& nome, Long id) override {
        elenco.push_back(nome);
        ids.push_back(id);
        // The current index counts from 0: the third name added gives 2. It must be set before the
        // calls below, since AlberoArchivi reads Mod.Stratigrafie at this index.
        Mod.StratigrafiaCorrente = static_cast<Long>(elenco.size()) - 1;
        scelta = true;
        editor->SvuotaPannello();
        editor->AllineaFalda();
        AlberoArchivi();
    }
    void AbilitaEditorDopoApertura() override { ++abilitazioni; }
    void AbilitaComandiArchivio() override { comandiArchivio = true; }
    widgets::AlberoTerreni* AlberoArchivio() override { return archivio; }
    widgets::AlberoTerreni* AlberoDatabase() override { return database; }
    QListWidget* DescrizioneDatabase() override { return lista; }
    void RiempiAlberoDatabase(bool conOrigini) override {
        std::vector<widgets::NodoTerreno> figli;
        for (Long k = 1; k <= Mod.NumTerreniDatabase; ++k) {
            const Terreno& t = Mod.TerreniDatabase[k];
            // The origins are indexed like the database soils, from 1.
            const std::string testo = conOrigini ? TestoNodoTerreno(t, OrigineTerreniDatabase[k]) : TestoNodoTerreno(t);
            figli.push_back({QString::fromStdString(testo), 0xFFFFFF, k + 1});
        }
        database->Riempi("DATABASE TERRENI", figli);
    }
    QTreeWidgetItem* NodoArchivio() const override { return nodo; }
    QPointF PuntoPremutoArchivio() const override { return punto; }

    widgets::AlberoTerreni* archivio;
    widgets::AlberoTerreni* database;
    QListWidget* lista;
    TerreniEditor* editor;
    bool scelta = false;
    int disegni = 0;
    bool modificato = false;
    std::string pannello2 = "Anonimo", pannello3 = "Anonimo";
    std::vector<std::string> elenco;
    std::vector<Long> ids;
    int abilitazioni = 0;
    bool comandiArchivio = false;
    QTreeWidgetItem* nodo = nullptr;
    QPointF punto{-1, -1};
};

}  // namespace vantora::ui
