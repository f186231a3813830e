-- The stock cards of the equivalents maintenance form: at most 1000 in
-- stock-code order, each with its first-warehouse balance and first sales
-- price. Every filter that is set narrows the list:
--   @METIN     the stock code begins with the text (both in their search
--              form, af_AramaKodu), or the name holds it (Turkish letters
--              folded as the name search folds them)
--   @MARKA     supplier brand
--   @MUADILID  equivalence id (0: the cards in no group); a text that is not
--              a number finds nothing
-- PARAM @METIN text
-- PARAM @MARKA text
-- PARAM @MUADILID text
DECLARE @KOD text = af_AramaKodu(IFNULL(@METIN, ''));
DECLARE @AD text = af_EngChange(trim(IFNULL(@METIN, '')), '');
DECLARE @MARKAADI text = trim(IFNULL(@MARKA, ''));
DECLARE @GRUP int = CASE
    WHEN trim(IFNULL(@MUADILID, '')) = '' THEN NULL
    WHEN trim(@MUADILID) GLOB '[0-9]*' AND NOT trim(@MUADILID) GLOB '*[^0-9]*' THEN CAST(trim(@MUADILID) AS INTEGER)
    ELSE -1 END;
SELECT CASE WHEN s.RESIM_SAYISI > 0 THEN 1 ELSE 0 END AS IMG,
       s.stok_kodu AS STOK_KODU,
       s.Stok_adi AS STOK_ADI,
       s.URETICI_KODU AS URETICI_KODU,
       IFNULL((SELECT d.BAKIYE FROM tb_stokdepo d JOIN tb_depo w ON w.DEPO_KODU = d.DEPO_KODU
               WHERE d.stok_kodu = s.stok_kodu AND w.SIRA = 1), 0.0) AS STOK_BAKIYE,
       s.SATIS_FIAT1 AS SATIS1,
       s.MUADILID AS MUADIL_KOD,
       s.MARKA AS MARKA,
       s.GRUP_KODU AS GRUP_KODU,
       s.KOD_1 AS KOD_1, s.KOD_2 AS KOD_2, s.KOD_3 AS KOD_3, s.KOD_4 AS KOD_4, s.KOD_5 AS KOD_5,
       s.KULL1S AS KULL1S, s.KULL2S AS KULL2S, s.KULL3S AS KULL3S, s.KULL4S AS KULL4S,
       s.KULL5S AS KULL5S, s.KULL6S AS KULL6S, s.KULL7S AS KULL7S, s.KULL8S AS KULL8S
FROM tb_stoksabit s
WHERE (@GRUP IS NULL OR s.MUADILID = @GRUP)
  AND (@MARKAADI = '' OR s.MARKA = @MARKAADI)
  AND (@KOD = '' OR (s.ARAMA_KODU >= @KOD AND s.ARAMA_KODU < @KOD || char(1114111))
       OR instr(s.ARAMA_ADI, @AD) > 0)
ORDER BY s.stok_kodu
LIMIT 1000;
