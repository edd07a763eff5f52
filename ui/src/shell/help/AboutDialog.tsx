// Help ▸ About Varqel…: the product, its version and edition, and how to reach its makers.
import { useEffect, useRef, useState } from "react";
import { copyTextToClipboard } from "../../clipboardText";
import { DialogFrame, defaultButtonClass } from "../../controls/DialogFrame";
import { isDesktop } from "../../hostCalls";
import { appVersion, productTitle, productTitleUrdu } from "../../version";
import { useViewStore } from "../../view/viewStore";
import { maker, makerLinks } from "../maker";
import { openLink } from "../openLink";

export const copyResetDelay = 1600;

export const editionDescriptions = {
  desktop:
    "An offline desktop publishing editor for Urdu and other right-to-left scripts (Arabic, Persian, Pashto, Sindhi) with true Nastaliq typesetting, phonetic typing and print-ready PDF output. Your documents stay on your computer.",
  web: "A desktop publishing editor for Urdu and other right-to-left scripts (Arabic, Persian, Pashto, Sindhi) that runs in your web browser, with true Nastaliq typesetting, phonetic typing and print-ready PDF output. Your documents are saved in this browser and are never sent to a server.",
};

export function editionLine(desktop: boolean): string {
  return `Version ${appVersion} · ${desktop ? "Desktop" : "Web"} edition`;
}

/** The rights line's year is this year, and never one before the program came out. */
export function rightsLine(now: Date = new Date()): string {
  return `© ${Math.max(now.getFullYear(), 2026)} ${maker.name}. All rights reserved.`;
}

type CopyState = "idle" | "copied" | "failed";

function CopyAddressButton() {
  const [state, setState] = useState<CopyState>("idle");
  useEffect(() => {
    if (state === "idle") return;
    const timer = setTimeout(() => setState("idle"), copyResetDelay);
    return () => clearTimeout(timer);
  }, [state]);
  return (
    <>
      <button
        type="button"
        className={`about-copy${state === "copied" ? " about-copy-done" : ""}`}
        aria-label="Copy e-mail address"
        title="Copy the e-mail address to the clipboard"
        onClick={async () => setState((await copyTextToClipboard(maker.emailAddress)) ? "copied" : "failed")}
      >
        {state === "copied" ? "✓ Copied" : state === "failed" ? "Couldn't copy" : "Copy"}
      </button>
      <span role="status" className="sr-only">
        {state === "copied" ? "E-mail address copied" : ""}
      </span>
    </>
  );
}

function ExternalLink({ address, text }: { address: string; text: string }) {
  return (
    <a
      href={address}
      title={`Open ${text} in your web browser`}
      onClick={(event) => {
        event.preventDefault();
        void openLink(address);
      }}
    >
      {text}
    </a>
  );
}

function AboutContent() {
  const close = () => useViewStore.getState().setAboutOpen(false);
  const ok = useRef<HTMLButtonElement>(null);
  const desktop = isDesktop();
  const sites = [maker.website, ...makerLinks.map((link) => link.address).filter((address) => address !== maker.website)];
  return (
    <DialogFrame title={`About ${productTitle}`} onClose={close} testId="about-dialog" initialFocus={ok} width="min(560px, calc(100vw - 32px))">
      <div className="about-banner">
        <img src="/logo-mark.png" alt="" width={44} height={56} draggable={false} />
        <div>
          <div className="about-title">{productTitle}</div>
          <div className="about-version">{editionLine(desktop)}</div>
        </div>
      </div>
      <div className="about-urdu" dir="rtl">
        <img src="/urdu/about-name.svg" alt={productTitleUrdu} height={60} draggable={false} />
        <img src="/urdu/about-by.svg" alt={maker.lineUrdu} height={38} draggable={false} />
      </div>
      <p className="about-description">{desktop ? editionDescriptions.desktop : editionDescriptions.web}</p>
      <dl className="about-facts">
        <dt>Developed by</dt>
        <dd>{maker.name}</dd>
        <dt>E-mail</dt>
        <dd>
          <a
            href={maker.email}
            title={`Write to ${maker.emailAddress} with your mail program`}
            onClick={(event) => {
              event.preventDefault();
              void openLink(maker.email);
            }}
          >
            {maker.emailAddress}
          </a>{" "}
          <CopyAddressButton />
        </dd>
        <dt>Websites</dt>
        <dd className="about-sites">
          {sites.map((address) => (
            <ExternalLink key={address} address={address} text={address} />
          ))}
        </dd>
      </dl>
      <div className="about-foot">
        <span className="about-rights">{rightsLine()}</span>
        <button ref={ok} type="button" className={defaultButtonClass} onClick={close}>
          OK
        </button>
      </div>
    </DialogFrame>
  );
}

export function AboutDialog() {
  const open = useViewStore((state) => state.aboutOpen);
  return open ? <AboutContent /> : null;
}
