// Help ▸ Update…: checks the feed each time it opens (and on Check Again), says whether a
// newer version suits this computer, and opens its download in the system's browser.
import { useEffect, useRef, useState } from "react";
import { buttonClass, defaultButtonClass, DialogFrame } from "../controls/DialogFrame";
import { composeErrorMessage } from "../errors";
import { openLink } from "../shell/openLink";
import { productTitle } from "../shell/windowTitle";
import { appVersion } from "../version";
import { useViewStore } from "../view/viewStore";
import { checkForUpdate } from "./checkForUpdate";
import { fileNameOfUrl, type UpdateInfo } from "./updateFeed";

type CheckState = { kind: "checking" } | { kind: "done"; info: UpdateInfo } | { kind: "error"; message: string };

const checkFailed = "Couldn't check for updates. Check your internet connection and try again.";

function Link({ href, tip, children }: { href: string; tip: string; children: string }) {
  return (
    <a
      href={href}
      title={tip}
      className="text-blue-700 underline"
      onClick={(event) => {
        event.preventDefault();
        void openLink(href);
      }}
    >
      {children}
    </a>
  );
}

function UpdateResult({ info }: { info: UpdateInfo }) {
  return (
    <>
      <p>This computer: {info.system}</p>
      {!info.latest ? (
        <p>
          No download for this computer is listed yet. See all downloads on the{" "}
          <Link href={info.page} tip={`Open ${info.page} in your web browser`}>
            download page
          </Link>
          .
        </p>
      ) : info.newer ? (
        <>
          <p>
            A newer version, <b>{info.latest}</b>
            {info.date ? ` (${info.date})` : ""}, is available{info.buildLabel ? ` for ${info.buildLabel}` : ""}.
          </p>
          {info.downloadUrl && (
            <p>
              Download: {info.fileLabel} ·{" "}
              <Link href={info.downloadUrl} tip={`Download ${info.downloadUrl} in your web browser`}>
                {fileNameOfUrl(info.downloadUrl)}
              </Link>
            </p>
          )}
          {info.notes && <pre className="whitespace-pre-wrap text-[12px]">{info.notes}</pre>}
        </>
      ) : (
        <p>
          You have the latest version for this computer
          {info.latest !== appVersion ? ` (latest published: ${info.latest})` : ""}.
          {info.downloadUrl && (
            <>
              {" "}
              <Link href={info.downloadUrl} tip={info.downloadUrl}>
                Download it again
              </Link>
            </>
          )}
        </p>
      )}
      <p>
        <Link href={info.page} tip={`Open ${info.page} in your web browser`}>
          All downloads
        </Link>{" "}
        (every system, installer and portable versions)
      </p>
      <p className="break-all text-neutral-600">
        Update address: {info.source}
        {info.configPath && (
          <>
            <br />
            Change it in: {info.configPath}
          </>
        )}
      </p>
    </>
  );
}

function UpdateDialogBody({ onClose }: { onClose: () => void }) {
  const [state, setState] = useState<CheckState>({ kind: "checking" });
  const [attempt, setAttempt] = useState(0);
  const closeButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    let open = true;
    setState({ kind: "checking" });
    checkForUpdate().then(
      (info) => open && setState({ kind: "done", info }),
      async (error) => {
        const message = await composeErrorMessage(checkFailed, "update-check", error);
        if (open) setState({ kind: "error", message });
      },
    );
    // A result that arrives after the dialog closed is dropped.
    return () => {
      open = false;
    };
  }, [attempt]);

  const info = state.kind === "done" ? state.info : null;
  return (
    <DialogFrame
      title={`Update ${productTitle}`}
      onClose={onClose}
      width="min(520px, calc(100vw - 32px))"
      testId="update-dialog"
      initialFocus={closeButton}
    >
      <div className="flex flex-col gap-2">
        <p>
          You are using version <b>{appVersion}</b>.
        </p>
        {state.kind === "checking" && <p>Checking for the latest version…</p>}
        {state.kind === "error" && (
          <p role="alert" className="text-red-700">
            {state.message}
          </p>
        )}
        {info && <UpdateResult info={info} />}
      </div>
      <div className="mt-4 flex justify-end gap-2">
        <button
          type="button"
          className={buttonClass}
          disabled={state.kind === "checking"}
          onClick={() => setAttempt((count) => count + 1)}
        >
          Check Again
        </button>
        {info?.newer && info.downloadUrl && (
          <button type="button" className={defaultButtonClass} title={info.downloadUrl} onClick={() => void openLink(info.downloadUrl)}>
            Download {info.fileShort || "update"}
          </button>
        )}
        {info?.newer && !info.downloadUrl && (
          <button type="button" className={defaultButtonClass} onClick={() => void openLink(info.page)}>
            Open download page
          </button>
        )}
        <button type="button" className={buttonClass} ref={closeButton} onClick={onClose}>
          Close
        </button>
      </div>
    </DialogFrame>
  );
}

export function UpdateDialog() {
  const open = useViewStore((state) => state.updateOpen);
  const setOpen = useViewStore((state) => state.setUpdateOpen);
  return open ? <UpdateDialogBody onClose={() => setOpen(false)} /> : null;
}
