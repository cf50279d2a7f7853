// The main window's segment display: where it sits and what the window stores in it.
#include "MainDisplay.h"

#include <orvex/OrvexLiquidIndicator.h>

void SetUpMainDisplay(TOrvexLiquidIndicator& lcd) {
    // As a form loader would: loading begins, so that the size, scheme and colours written
    // below stand as written; bounds and stored properties, then the end of loading.
    lcd.BeginLoading();
    lcd.setGeometry(8, 8, 193, 65);
    lcd.setSignNumber(5);
    lcd.setIndicatorWidth(193);
    lcd.setIndicatorHeight(65);
    lcd.setIndicatorGap(4);
    lcd.setIndicatorstring(QStringLiteral("00:00"));
    lcd.setIndicatorKind(orvex::ik9segment);
    lcd.setOuterBevelWidth(1);
    lcd.setBevelColor(orvex::clBtnFace);
    lcd.setBackColor(orvex::clBtnFace);
    lcd.setNumberForeColor(orvex::clWindowText);
    lcd.setNumberBackColor(orvex::clBtnFace);
    lcd.LoadFinished();
}
