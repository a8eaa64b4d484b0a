/*
 * Shows two columns of check boxes, one for bearing capacity and one for settlement, with a box
 * per combination slot in each. The dialog is modeless and a single instance is reused while it
 * exists. Ticks live only in the boxes, filled from the model or from a default set, until Ok
 * hands both columns over together; cancelling or closing leaves the model as it was.
 */
#include "ui/settings/frm_comb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model.h"
#include "present/settings/combinazioni_calcolo.h"

namespace vantora::ui {
namespace {

// The QPointer turns null by itself when Qt deletes the dialog, so the next Mostra builds a new
// one instead of using a dangling pointer.
QPointer<FrmComb>& Istanza() {
    static QPointer<FrmComb> f;
    return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FrmComb::FrmComb(QWidget* proprietario)
    : QDialog(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setModal(false);
    setWindowTitle(Q(TitoloFrmComb()));

    auto* colonne = new QHBoxLayout;
    const std::string titoli[2] = {DidascaliaColonnaPortanza(), DidascaliaColonnaCedimenti()};
    for (int c = 0; c < 2; ++c) {
        Frame1[static_cast<std::size_t>(c)] = new QGroupBox(Q(titoli[c]), this);
        auto* v = new QVBoxLayout(Frame1[static_cast<std::size_t>(c)]);
        v->setSpacing(2);
        // Column 0 fills Check1 (bearing), column 1 Check2 (settlement); the order must match
        // titoli above.
        auto& caselle = c == 0 ? Check1 : Check2;
        for (int i = 0; i < kNumeroSlot; ++i) {
            auto* k = new QCheckBox(Q(DidascaliaSlot(i)), Frame1[static_cast<std::size_t>(c)]);
            caselle[static_cast<std::size_t>(i)] = k;
            v->addWidget(k);
        }
        colonne->addWidget(Frame1[static_cast<std::size_t>(c)]);
    }

    Command1 = new QPushButton(Q(DidascaliaDefault(0)), this);
    Command2[0] = new QPushButton(Q(DidascaliaDefault(1)), this);
    Command2[1] = new QPushButton(Q(DidascaliaDefault(2)), this);
    Command3 = new QPushButton(QStringLiteral("&Ok"), this);
    Command4 = new QPushButton(Q(DidascaliaAnnullaFrmComb()), this);
    // Without this, Enter in a QDialog could press one of these buttons, for example a default set
    // that overwrites the ticks.
    for (QPushButton* b : {Command1, Command2[0], Command2[1], Command3, Command4}) b->setAutoDefault(false);

    // The three default buttons in a row under the columns, "&Ok" and
    // "&Annulla" under the last two.
    auto* pulsanti = new QGridLayout;
    pulsanti->addWidget(Command1, 0, 0);
    pulsanti->addWidget(Command2[0], 0, 1);
    pulsanti->addWidget(Command2[1], 0, 2);
    pulsanti->addWidget(Command3, 1, 1);
    pulsanti->addWidget(Command4, 1, 2);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(colonne);
    tutto->addLayout(pulsanti);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    tutto->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, [this] { Default(0); });
    connect(Command2[0], &QPushButton::clicked, this, [this] { Default(1); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Default(2); });
    connect(Command3, &QPushButton::clicked, this, &FrmComb::Ok);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);

    RiempiCaselle();
}

FrmComb::~FrmComb() = default;

void FrmComb::Mostra(QWidget* proprietario) {
    // A dialog still visible is only brought to the front: its boxes are not refilled, so
    // unconfirmed ticks survive.
    if (FrmComb* f = Istanza()) {
        // Closed and not yet gone: it opens again on the job's tables.
        if (!f->isVisible()) f->RiempiCaselle();
        f->show();
        f->raise();
        f->activateWindow();
        return;
    }
    auto* f = new FrmComb(proprietario);
    f->setAttribute(Qt::WA_DeleteOnClose);
    Istanza() = f;
    // The size must be settled before centring, which uses width and height: with the owner's
    // centre at (500, 400) and a 300 by 200 dialog, the corner goes to (350, 300).
    f->adjustSize();
    if (proprietario != nullptr) {
        const QRect p = proprietario->frameGeometry();
        f->move(p.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
}

// Gives null also for a dialog that is closed but not yet deleted.
FrmComb* FrmComb::Aperta() {
    FrmComb* f = Istanza();
    return f != nullptr && f->isVisible() ? f : nullptr;
}

// Ticks not yet confirmed are dropped here, since they belonged to the previous job.
void FrmComb::LavoroCaricato() {
    if (FrmComb* f = Aperta()) f->RiempiCaselle();
}

void FrmComb::RiempiCaselle() { MostraCaselle(CaselleDaModello()); }

void FrmComb::MostraCaselle(const CaselleCombinazioni& caselle) {
    for (std::size_t i = 0; i < kNumeroSlot; ++i) {
        Check1[i]->setChecked(caselle.portanza[i]);
        Check2[i]->setChecked(caselle.cedimenti[i]);
    }
}

// The defaults go into the boxes only: Ok writes them, Annulla drops them.
void FrmComb::Default(int pulsante) { MostraCaselle(CaselleDefault(pulsante)); }

// Both columns are read in full before the call, and the dialog closes whatever the call returns.
void FrmComb::Ok() {
    std::array<bool, kNumeroSlot> portanza{};
    std::array<bool, kNumeroSlot> cedimenti{};
    for (std::size_t i = 0; i < kNumeroSlot; ++i) {
        portanza[i] = Check1[i]->isChecked();
        cedimenti[i] = Check2[i]->isChecked();
    }
    (void)ConfermaCombinazioni(portanza, cedimenti);
    accept();
}

}  // namespace vantora::ui
