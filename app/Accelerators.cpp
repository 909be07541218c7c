/*
 * Supplies the keyboard shortcuts as rows of key and command, which CMainFrame::CreateActions
 * appends to the shortcuts of the matching action.
 */
#include "app/Accelerators.h"

#include "res/Resource.h"

std::vector<AcceleratorResource> LoadAcceleratorResource()
{
    // A command may have several rows: ID_EDIT_UNDO ends up with Ctrl+Z, then Alt+Backspace. A key
    // belongs in one row only, because Qt treats a shortcut shared by two enabled actions as
    // ambiguous and triggers neither.
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_A), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_G), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
        {QKeySequence(Qt::Key_F5), ID_PLOT},
        // The print item names Ctrl+I, so that key prints as well.
        {QKeySequence(Qt::CTRL | Qt::Key_I), ID_FILE_PRINT},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
    };
}
