// The program's title and version, from the one file the host's build reads them from too.
import identity from "../../config/app.json";

export const appVersion: string = identity.version;
export const productTitle: string = identity.title;
/** The product's title in Urdu script. */
export const productTitleUrdu: string = identity.titleUrdu;
