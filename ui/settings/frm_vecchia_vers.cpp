/*
 * Asks which code of practice, ductility class and GammaRD an old archive goes by, and returns the
 * answer as a SceltaNormativa. The constructor lays out the controls and puts them in their
 * starting state; a click on a class rewrites the GammaRD box through Duttilita. Whatever way the
 * window closes, done reads the controls into scelta_, and Chiedi returns that after exec. Scelta
 * therefore holds the answer only once the window has closed.
 */
#include "ui/settings/frm_vecchia_vers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "present/settings/vecchia_versione.h"
#include "ui/widgets/testo_intero.h"
#include "ui/widgets/tastiera.h"

namespace vantora::ui {

using widgets::MostraTestiInteri;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FrmVecchiaVers::FrmVecchiaVers(QWidget* proprietario)
    : QDialog(proprietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setModal(true);
    setWindowTitle(QString::fromLatin1(kTitoloVecchiaVers));

    Frame1 = new QGroupBox(QString::fromLatin1(kNormativaVecchiaVers), this);
    Option1[0] = new QRadioButton(QString::fromLatin1(kDM96), Frame1);
    Option1[1] = new QRadioButton(QString::fromLatin1(kDM2008), Frame1);
    Frame2 = new QGroupBox(Frame1);
    for (int k = 0; k < 3; ++k) Option2[static_cast<std::size_t>(k)] = new QRadioButton(Q(DidascaliaDuttilita(k)), Frame2);
    Label1 = new QLabel(QString::fromLatin1(kEtichettaGammaRD), Frame2);
    Text1 = new QLineEdit(Frame2);
    Text1->setMaximumWidth(70);

    auto* duttilita = new QGridLayout(Frame2);
    duttilita->addWidget(Option2[0], 0, 0);
    duttilita->addWidget(Label1, 0, 1, Qt::AlignRight);
    duttilita->addWidget(Text1, 0, 2);
    duttilita->addWidget(Option2[1], 1, 0);
    duttilita->addWidget(Option2[2], 2, 0);
    duttilita->setColumnStretch(0, 1);

    auto* normativa = new QVBoxLayout(Frame1);
    normativa->addWidget(Option1[0]);
    normativa->addWidget(Option1[1]);
    normativa->addWidget(Frame2);

    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setAutoDefault(false);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(Command1);

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(Frame1);
    tutto->addWidget(Label2);
    tutto->addLayout(basso);
    tutto->setSizeConstraint(QLayout::SetFixedSize);
    // The explanation's two lines each on one line.
    int riga = 0;
    // A wrapping label would otherwise settle for a narrower width. The widest line of the text is
    // measured, and 8 pixels are added to spare.
    for (const QString& r : Q(MessaggioVecchiaVersione()).split(QLatin1Char('\n')))
        riga = std::max(riga, Label2->fontMetrics().horizontalAdvance(r));
    Label2->setMinimumWidth(riga + 8);

    auto* codici = new QButtonGroup(this);
    auto* classi = new QButtonGroup(this);
    // The ids are the array indices, so idClicked hands over the code or class number directly.
    for (int i = 0; i < 2; ++i) codici->addButton(Option1[static_cast<std::size_t>(i)], i);
    for (int k = 0; k < 3; ++k) classi->addButton(Option2[static_cast<std::size_t>(k)], k);
    // The ductility block takes input under the 2008 standards only.
    connect(codici, &QButtonGroup::idClicked, this, [this](int i) { Frame2->setEnabled(i == 1); });
    connect(classi, &QButtonGroup::idClicked, this, &FrmVecchiaVers::Duttilita);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Set before accept, because accept runs done, which passes the flag on to
        // SceltaDaControlli.
        confermata_ = true;
        accept();
    });

    // Opening.
    Label2->setText(Q(MessaggioVecchiaVersione()));
    Option2[1]->setChecked(true);
    // setChecked does not emit idClicked, so the class and its GammaRD are set by hand here.
    Duttilita(1);
    MostraTestiInteri(this);
    // Escape is the close box: the code and GammaRD as shown, no defaults.
    widgets::UsaTastiera(this, Command1);
}

// Replaces whatever was typed in the GammaRD box, even when the class already chosen is clicked
// again.
void FrmVecchiaVers::Duttilita(int classe) {
    classe_ = classe;
    Text1->setText(Q(TestoGammaRDClasse(classe)));
}

void FrmVecchiaVers::done(int esito) {
    // Every close reads the code and GammaRD; only "&Ok" confirms.
    scelta_ = SceltaDaControlli(Option1[0]->isChecked(), classe_, Text1->text().toStdString(), confermata_);
    QDialog::done(esito);
}

// The owner is asked for at each call, not when the object is made; an empty function gives a
// window without owner. The answer is copied out before the local window is destroyed.
SceltaNormativa DialogoVecchiaVersioneQt::Chiedi() {
    FrmVecchiaVers f(proprietario_ ? proprietario_() : nullptr);
    f.exec();
    return f.Scelta();
}

}  // namespace vantora::ui
