// The main window's segment display as the window lays it out: the one place its settings
// are written, for the window itself, its tests, the benchmarks and orvex-render.
#pragma once

class TOrvexLiquidIndicator;

// Places lcd in its parent and writes the display's stored properties in the order a form
// stores them, then ends its loading: five nine-segment cells in the window's own colours,
// showing 00:00.
void SetUpMainDisplay(TOrvexLiquidIndicator& lcd);
