// The ribbon of a main window: application button with its menu, a
// quick-access area and one tab of captioned groups, built from a
// TabellaRibbon. Every control fires its id into the command handler; the
// enabled state and check mark of every control come from the update
// handler, asked again before a list opens, after every command and on an
// idle timer (which waits while a modal window is open, so nothing reads
// the model while a calculation runs). Light, flat look drawn by the widget
// itself. When the window is narrower than the tab, the groups of large
// buttons from the right draw them small, three to a column, so every
// caption still reads whole.
#pragma once

#include <QRect>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "present/window/ribbon_table.h"

class QAbstractButton;
class QAction;
class QMenu;
class QTimer;

namespace vantora::widgets {

using ui::AggiornaControllo;
using ui::ControlloRibbon;
using ui::EseguiComando;
using ui::StatoControllo;
using ui::TabellaRibbon;

class Ribbon : public QWidget {
    Q_OBJECT

public:
    // Builds every control of the table; the table is copied. The parent
    // is the window whose area below the ribbon RettangoloCliente reports.
    explicit Ribbon(TabellaRibbon tabella, QWidget* parent = nullptr);
    ~Ribbon() override;

    void ImpostaEsegui(EseguiComando esegui);
    void ImpostaAggiorna(AggiornaControllo aggiorna);

    // Asks the update handler for every control and shows its answers.
    // Runs on the idle timer, before a list opens and after every command;
    // tests call it directly.
    void Aggiorna();

    // Chooses a control as a click would: a button, sub-command or menu
    // item that its rule enables now (the update handler is asked for it
    // first, whatever the ribbon last showed) fires its id, then the ribbon
    // refreshes. A drop-down button, a separator, a disabled control or an
    // unknown id fires nothing. True when an id was fired.
    bool Scegli(Long id);

    // The state the control shows (the default for an unknown id).
    StatoControllo Stato(Long id) const;
    bool Esiste(Long id) const;
    // The action behind a control with a command (buttons, drop-down
    // buttons, sub-commands, menu and quick-access items); nullptr for an
    // unknown id or a separator.
    QAction* Azione(Long id) const;
    // The button drawn for a control of the tab or of the quick-access
    // area, or the application button by its id; nullptr otherwise.
    QAbstractButton* Pulsante(Long id) const;
    // The list of a drop-down, or the application menu by the application
    // button's id; nullptr otherwise.
    QMenu* Elenco(Long id) const;

    const TabellaRibbon& Tabella() const { return tabella_; }

    // The area of the parent window below the ribbon, in the parent's
    // coordinates (pixels); the ribbon's own rectangle when it has no parent.
    QRect RettangoloCliente() const;

    // Period of the idle refresh in milliseconds (default 250); 0 stops it.
    void ImpostaIntervalloInattivo(int millisecondi);

    QSize sizeHint() const override;
    // The least width at which every control shows whole: the groups with
    // large buttons drawn compact (small icons, captions beside them).
    QSize minimumSizeHint() const override;

    // True when the control of `id` is a large button that its group now
    // draws small, to fit the ribbon's width.
    bool Compatto(Long id) const;

signals:
    // The area below the ribbon changed (the parent was resized or the
    // ribbon's height changed).
    void AreaClienteCambiata();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Voce;
    struct Gruppo;
    void Costruisci();
    void Disponi(Gruppo& gruppo, bool compatto);
    void Adatta(int larghezza);
    int LarghezzaGruppi(bool tuttiCompatti) const;
    QAction* CreaAzione(const ControlloRibbon& controllo);
    QMenu* CreaElenco(const std::vector<ControlloRibbon>& voci, int latoIcone);
    bool Fai(Long id);
    void AggiornaSeInattivo();
    void Mostra(Voce& voce);

    TabellaRibbon tabella_;
    EseguiComando esegui_;
    AggiornaControllo aggiorna_;
    std::map<Long, std::unique_ptr<Voce>> voci_;
    QTimer* timer_ = nullptr;
    bool inEsecuzione_ = false;
    QAbstractButton* applicazione_ = nullptr;
    QMenu* menuApplicazione_ = nullptr;
    QWidget* scheda_ = nullptr;
    QWidget* pannello_ = nullptr;
    std::vector<QWidget*> gruppi_;
    std::vector<Gruppo> costruiti_;
};

}  // namespace vantora::widgets
