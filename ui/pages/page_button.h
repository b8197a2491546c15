#pragma once

#include <QPushButton>
#include <QString>

#include "look/fonts.h"

// A button of the tabs after the first, in their common face: Tahoma at 16 px, its tooltip
// naming what it does and its key. The caller places it.
inline QPushButton *addPageButton(const QString &name, QWidget *parent, const QString &text,
                                  const QString &hint) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(pixelFont(QStringLiteral("Tahoma"), 16));
    button->setToolTip(hint);
    return button;
}
