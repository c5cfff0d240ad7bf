#pragma once

// Rules that several windows share for their controls.

class QComboBox;
class QString;
class QWidget;

// An editable list whose typed text is kept as typed: nothing is completed
// inline, and when editing ends only an item equal in case takes its place.
void KeepTypedText(QComboBox *combo);

// The width a window needs to show the whole of its title in the title bar.
int TitleBarWidth(const QString &title);

// A window larger than the free area of its screen (less the frame the window
// manager adds) is made smaller and placed within that area; a window that
// fits is left as it is.
void FitToScreen(QWidget *window);

// A window about to open is placed centred over its owner (or its screen)
// and moved, and made smaller where needed, so that it lies wholly within the
// free area of the owner's screen.
void PlaceOver(QWidget *window, const QWidget *owner);
