/*
 * Builds a main window whose whole content is one centred label in 16-point type; the title takes
 * the application version at construction, so that must be set beforehand.
 */
#include "mainwindow/forms/startwindow.h"

#include <QCoreApplication>
#include <QLabel>

namespace zv::mainwindow::forms {

StartWindow::StartWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Zelvaria(国交省)ver.%1").arg(QCoreApplication::applicationVersion()));
    auto *label = new QLabel(QStringLiteral("排水性混合物配合設計"), this);
    label->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPointSize(16);
    label->setFont(f);
    setCentralWidget(label);
    resize(800, 600);
}

} // namespace zv::mainwindow::forms
