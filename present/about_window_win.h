#pragma once
// The About window, frmAbout: the product's artwork, name, version, owner and website.

#include <functional>

#include "platform/unique_resource_win.h"
#include "platform/window_win.h"
#include "present/product_info.h"
#include "present/program_look_win.h"

class AboutWindow final : public Window {
public:
    // `openWebsite` runs when the website's address is clicked.
    AboutWindow(const ProductInfo& productInfo,
                const ProgramLook& look,
                std::function<void()> openWebsite = {})
        : m_productInfo(productInfo), m_look(look), m_openWebsite(std::move(openWebsite)) {}

    bool Create(HWND owner);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateFonts(int dpi);
    void CreateLabels(int dpi);
    void CreateCloseButton(int dpi);
    HFONT FontOf(int id) const;
    // Moved to a screen of another DPI: fonts, labels and size follow it.
    void OnDpiChanged(int dpi, const RECT& suggested);
    void PaintArtwork(HDC dc) const;

    const ProductInfo& m_productInfo;
    const ProgramLook& m_look;
    UniqueFont m_font;
    UniqueFont m_titleFont;
    UniqueFont m_linkFont;
    std::function<void()> m_openWebsite;
};

inline constexpr wchar_t kAboutWindowClass[] = L"MurkwellAbout";
