/*
 * Keeps one entry per control id, holding its actions and the state they show. A triggered action
 * or Scegli leads to Fai, which runs the command handler and then refreshes. Aggiorna asks the
 * update callback for each entry's state and Mostra copies it to the actions; a timer repeats this
 * while the application is idle. Both callbacks are optional.
 */
#include "ui/platform/ribbon.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <vector>

namespace vantora::ui {

// The actions and buttons that show one id.
struct Ribbon::Voce {
    const ControlloRibbon* controllo = nullptr;
    std::vector<QAction*> azioni;
    QAbstractButton* pulsante = nullptr;
    QMenu* elenco = nullptr;
    StatoControllo stato;
};

Ribbon::Ribbon(TabellaRibbon tabella, QWidget* parent) : QWidget(parent), tabella_(std::move(tabella)) {
    Costruisci();
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &Ribbon::AggiornaSeInattivo);
    timer_->start(250);
    if (parent != nullptr) parent->installEventFilter(this);
}

// Defined here because voci_ owns Voce objects, and deleting them needs the complete type.
Ribbon::~Ribbon() = default;

void Ribbon::Costruisci() {
    for (const ControlloRibbon* c : ControlliDellaTabella(tabella_)) {
        auto& v = voci_[c->id];
        // An id listed twice keeps its first control, whose type decides in Fai and Scegli, but
        // gets one action per listing, each with its own caption.
        if (!v) {
            v = std::make_unique<Voce>();
            v->controllo = c;
        }
        auto* a = new QAction(QString::fromStdString(c->didascalia), this);
        const Long id = c->id;
        connect(a, &QAction::triggered, this, [this, id] { Fai(id); });
        v->azioni.push_back(a);
    }
}

void Ribbon::ImpostaEsegui(EseguiComando esegui) { esegui_ = std::move(esegui); }
void Ribbon::ImpostaAggiorna(AggiornaControllo aggiorna) { aggiorna_ = std::move(aggiorna); }

void Ribbon::Mostra(Voce& voce) {
    for (QAction* a : voce.azioni) {
        a->setEnabled(voce.stato.abilitato);
        // Qt ignores setChecked(true) on an action that is not checkable, so this comes first. An
        // unchecked action is left uncheckable, and a click cannot toggle it.
        a->setCheckable(voce.stato.spuntato);
        a->setChecked(voce.stato.spuntato);
    }
}

void Ribbon::Aggiorna() {
    for (auto& [id, v] : voci_) {
        // Without a callback the stored state stays as it was and is shown again.
        if (aggiorna_) aggiorna_(id, v->stato);
        Mostra(*v);
    }
}

void Ribbon::AggiornaSeInattivo() {
    // A handler may run its own event loop, in which the timer still fires; the flag keeps that
    // tick from refreshing halfway through a command.
    if (QApplication::activeModalWidget() != nullptr || inEsecuzione_) return;
    Aggiorna();
}

void Ribbon::Fai(Long id) {
    auto it = voci_.find(id);
    if (it == voci_.end()) return;
    Voce& v = *it->second;
    const TipoControllo t = v.controllo->tipo;
    // Drop-downs never reach the command handler from here.
    if (t == TipoControllo::TendinaGrande || t == TipoControllo::TendinaPiccola) return;
    Mostra(v);  // a click must not keep a check mark the handler did not give
    if (!v.stato.abilitato) return;
    inEsecuzione_ = true;
    if (esegui_) esegui_(id);
    inEsecuzione_ = false;
    // Shows the command's effect at once instead of at the next tick.
    Aggiorna();
}

// True means the id was passed to Fai, not that the command succeeded.
bool Ribbon::Scegli(Long id) {
    auto it = voci_.find(id);
    if (it == voci_.end()) return false;
    const Voce& v = *it->second;
    const TipoControllo t = v.controllo->tipo;
    if (t == TipoControllo::TendinaGrande || t == TipoControllo::TendinaPiccola || !v.stato.abilitato) return false;
    Fai(id);
    return true;
}

StatoControllo Ribbon::Stato(Long id) const {
    auto it = voci_.find(id);
    // An unknown id yields a default state, so Esiste is needed to tell the two apart.
    return it == voci_.end() ? StatoControllo{} : it->second->stato;
}

bool Ribbon::Esiste(Long id) const { return voci_.count(id) != 0; }

QAction* Ribbon::Azione(Long id) const {
    auto it = voci_.find(id);
    return it == voci_.end() || it->second->azioni.empty() ? nullptr : it->second->azioni.front();
}

QAbstractButton* Ribbon::Pulsante(Long id) const {
    auto it = voci_.find(id);
    return it == voci_.end() ? nullptr : it->second->pulsante;
}

QMenu* Ribbon::Elenco(Long id) const {
    auto it = voci_.find(id);
    return it == voci_.end() ? nullptr : it->second->elenco;
}

QRect Ribbon::RettangoloCliente() const {
    const QWidget* p = parentWidget();
    if (p == nullptr) return rect();
    QRect r = p->rect();
    // QRect's bottom is the last row inside: a ribbon at 0 with height 130 ends at 129, and the
    // client area starts at 130.
    r.setTop(geometry().bottom() + 1);
    return r;
}

void Ribbon::ImpostaIntervalloInattivo(int millisecondi) {
    // Zero or less stops the polling; refreshes then come only from Fai or a direct call to
    // Aggiorna.
    if (millisecondi <= 0) {
        timer_->stop();
    } else {
        timer_->start(millisecondi);
    }
}

QSize Ribbon::sizeHint() const { return QSize(800, 130); }

bool Ribbon::eventFilter(QObject* oggetto, QEvent* evento) {
    // The client rectangle depends on the parent's size as well as the ribbon's, so both resizes
    // emit the signal.
    if (oggetto == parentWidget() && evento->type() == QEvent::Resize) emit AreaClienteCambiata();
    return QWidget::eventFilter(oggetto, evento);
}

void Ribbon::paintEvent(QPaintEvent* evento) { QWidget::paintEvent(evento); }

void Ribbon::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    emit AreaClienteCambiata();
}

}  // namespace vantora::ui
