// The window's arrangement at any size.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/frm_main.h"
#include "app/preview_box.h"
#include "app/tag_text_edit.h"
#include "app/window_geometry.h"

namespace mf::app {

void frmMain::arrangeControls() {
    const ControlPlaces places = control_places(centralWidget()->size());
    fraText->setGeometry(places.fraText);
    cmdAdd->setGeometry(places.cmdAdd);
    cmdApply->setGeometry(places.cmdApply);
    chkColoured->setGeometry(places.chkColoured);
    hsPortrait->setGeometry(places.hsPortrait);
    txtText->setGeometry(places.txtText);
    imgPortrait->setGeometry(places.imgPortrait);
    txtText2->setGeometry(places.txtText2);
    lvText->setGeometry(places.lvText);
}

}  // namespace mf::app
