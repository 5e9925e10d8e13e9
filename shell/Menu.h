#pragma once
// The menu bar: five top-level menus (empty, File, Edit, Window, empty) and their items, built
// once and installed in the application object at start-up. Items are keyed by `Name`; the bar
// itself handles and enables nothing.

#include "ui/Framework.h"

class Menu : public MenuBar {
    CORVESSA_OBJECT(Menu)
public:
    // Builds every menu, in bar order; the inherited constructor is not called.
    void Constructor() override;

    // Each builds one top-level menu with its items and appends it to the bar.
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    // The one bar of the process: empty until `Menu_Menu` has built it, then never replaced.
    static Ref<Menu> _implicitInstance;
};

// The bar, built on the first call. A build that raises stores nothing, so a later call starts
// again from an empty bar.
Ref<Menu> Menu_Menu();
